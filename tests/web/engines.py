"""The page tests' one way to a browser engine. `launch(engine, site)` gives a Browser with
`origin`, `new_page()` and `close()`; its pages answer the same calls in every engine:
open_as_phone, open, before_scripts, evaluate, console_lines, wait_for_console, exceptions,
requests, touch, trace, read_file, close. The engine comes from SALON_WEB_ENGINE (chromium
when unset), so a test is written once and run in each.
"""
import os

ENGINES = ("chromium", "firefox", "webkit")


def chosen():
    engine = os.environ.get("SALON_WEB_ENGINE", "chromium")
    if engine not in ENGINES:
        raise SystemExit(f"SALON_WEB_ENGINE={engine}: not one of {', '.join(ENGINES)}")
    return engine


def launch(site, engine=None, chromium_args=()):
    engine = engine or chosen()
    if engine == "firefox":
        import firefox
        return firefox.Browser(site)
    if engine == "webkit":
        import webkit
        return webkit.Browser(site)
    import browser
    return browser.Browser(site, chromium_args)
