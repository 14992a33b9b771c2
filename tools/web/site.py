#!/usr/bin/env python3
"""Puts the asset pack into the web site and writes its list (assets/files.txt).

Pictures packed into atlas pages are left out: the game draws them from their pages, and a
phone should not download every picture twice. The build's stamp files are left out too.
"""
import os
import shutil
import sys


def packed_pictures(assets):
    index = os.path.join(assets, "atlases.txt")
    packed = set()
    if os.path.exists(index):
        with open(index, encoding="utf-8") as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    packed.add(line.split("\t", 1)[0])
    return packed


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: site.py ASSET_DIR SITE_DIR")
    assets, site = sys.argv[1], sys.argv[2]
    if not os.path.isfile(os.path.join(assets, "atlases.txt")):
        sys.exit(f"site.py: no asset pack in '{assets}' (build the game first)")
    out = os.path.join(site, "assets")
    if os.path.isdir(out):
        shutil.rmtree(out)
    packed = packed_pictures(assets)
    listed = []
    for folder, dirs, files in os.walk(assets):
        dirs[:] = sorted(d for d in dirs if d != "stamps")
        for name in sorted(files):
            source = os.path.join(folder, name)
            path = os.path.relpath(source, assets).replace(os.sep, "/")
            if path in packed:
                continue
            target = os.path.join(out, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target)
            listed.append((os.path.getsize(source), path))
    with open(os.path.join(out, "files.txt"), "w", encoding="utf-8") as f:
        f.write("# size\tpath: every file the page fetches into the game's asset folder\n")
        for size, path in listed:
            f.write(f"{size}\t{path}\n")
    total = sum(size for size, _ in listed)
    print(f"site: {len(listed)} asset files, {total / 1e6:.1f} MB ({len(packed)} packed pictures left out)")


if __name__ == "__main__":
    main()
