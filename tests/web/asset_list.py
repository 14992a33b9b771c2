"""The site's asset list as the page reads it: each file's screen, path and picture set, and
which of them the page drawing each set fetches (tools/web/site.py has the rule)."""
import importlib.util
import os
import re
import urllib.parse

SITE_TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web",
                         "site.py")


def _site_tool():
    # Loaded by its path: `import site` would give Python's own module of that name.
    spec = importlib.util.spec_from_file_location("salon_site", SITE_TOOL)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


site_tool = _site_tool()


def listed(site):
    """(screen, path, set) of every line of the site's assets/files.txt, in its order."""
    with open(os.path.join(site, "assets", "files.txt"), encoding="utf-8") as f:
        return [tuple(line.rstrip("\n").split("\t")[1:4]) for line in f
                if line.strip() and not line.startswith("#")]


def fetched_by(site, scale, language="en", girl=site_tool.DEFAULT_GIRL):
    """The asset paths the page drawing picture set `scale` fetches unasked, in `language`,
    for `girl`."""
    return {path for screen, path, file_set in listed(site)
            if site_tool.fetched_with(scale, file_set, screen)
            and site_tool.for_language(path, language) and site_tool.for_girl(path, girl)}


def girl_of(path):
    """The girl whose own picture a listed path is, or None."""
    return next((g for g in site_tool.GIRLS
                 if not site_tool.for_girl(path, 0) and site_tool.for_girl(path, g)), None)


def asset_path(url):
    """The listed path a request for an asset is for (a WebP twin stands for its PNG), or None."""
    if "/assets/" not in url:
        return None
    path = urllib.parse.unquote(url.split("?")[0].split("/assets/", 1)[1])
    return None if path == "files.txt" else re.sub(r"\.webp$", ".png", path)
