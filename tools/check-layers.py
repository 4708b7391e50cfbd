#!/usr/bin/env python3
"""Checks that no file under src/ includes a header of a folder above its own in the module map.

The map is the fenced ```layers block of docs/ARCHITECTURE.md: one folder per line, lowest
first. A folder may include its own headers and those of folders listed before it. Known
upward includes still to be removed are listed in the ```layers-exceptions block as
"from -> to" (a reason may follow); any other upward include, or a folder missing from the
map, fails the check. Exit status 0 when clean, 1 otherwise.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def fenced(text, name):
    m = re.search(r"^```" + re.escape(name) + r"\n(.*?)^```", text, re.S | re.M)
    if not m:
        sys.exit(f"check-layers: docs/ARCHITECTURE.md has no ```{name} block")
    return [line.split("#")[0].strip() for line in m.group(1).splitlines() if line.split("#")[0].strip()]


def folder_of(path_parts):
    """src/platform/core/X.h -> platform/core; src/game/X.h -> game."""
    if path_parts[0] == "platform" and len(path_parts) > 2:
        return "/".join(path_parts[:2])
    return path_parts[0]


def main():
    doc = open(os.path.join(ROOT, "docs", "ARCHITECTURE.md"), encoding="utf-8").read()
    order = fenced(doc, "layers")
    rank = {folder: i for i, folder in enumerate(order)}
    allowed = set()
    for line in fenced(doc, "layers-exceptions"):
        m = re.match(r"(\S+)\s*->\s*(\S+)", line)
        if m:
            allowed.add((m.group(1), m.group(2)))

    problems, used_exceptions = [], set()
    src = os.path.join(ROOT, "src")
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).split(os.sep)
            if len(rel) < 2:
                continue
            here = folder_of(rel)
            if here not in rank:
                problems.append(f"src/{'/'.join(rel)}: folder '{here}' is not in the module map")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                    if not m:
                        continue
                    parts = m.group(1).split("/")
                    if len(parts) < 2:
                        continue
                    there = folder_of(parts)
                    if there == here or there not in rank and not os.path.exists(os.path.join(src, m.group(1))):
                        continue
                    if there not in rank:
                        problems.append(f"src/{'/'.join(rel)}:{number}: folder '{there}' is not in the module map")
                    elif rank[there] > rank[here]:
                        if (here, there) in allowed:
                            used_exceptions.add((here, there))
                        else:
                            problems.append(f"src/{'/'.join(rel)}:{number}: {here} includes {m.group(1)}, "
                                            f"a folder above it in the module map")
    for here, there in sorted(allowed - used_exceptions):
        print(f"check-layers: the exception {here} -> {there} is no longer needed: remove it from the map")
    for p in problems:
        print(p)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the module map of docs/ARCHITECTURE.md "
              "(a lower folder owns an interface the upper one implements, as gui/PanelManager.h does)")
        return 1
    print(f"check-layers: {len(order)} folders, no include against the module map "
          f"({len(used_exceptions)} listed exception(s) remain)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
