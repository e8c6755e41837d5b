#!/usr/bin/env python3
"""Fails when an #include points the wrong way between the layers of the source tree.

Usage: check_include_directions.py SOURCE_ROOT

The layers, from the top: agent/ui -> agent/engine -> agent/net -> agent/front, agent/config
-> platform. Plug-ins and tools stand beside the agent and never include it; the form syntax
and the test kit depend on nothing of the agent; every folder's tests may use the test kit. Qt is included only by agent/ui and by the
start-up that creates the window (agent/main.cpp).
"""

import os
import re
import sys

# Folders (relative to the root, "/"-separated) whose files are checked; build folders and
# anything else outside them are not ours to check.
SOURCE_FOLDERS = ("agent", "platform", "plugins", "tools", "tests", "bench", "form_syntax", "fuzz")
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")

# Our top-level folders: an include that resolves into one of them is one of ours.
OUR_FOLDERS = ("agent", "platform", "plugins", "tools", "tests", "bench", "form_syntax")

# (files the rule covers, includes they must not reach, why). A file is covered when its path
# starts with one of the first prefixes; an include is refused when its resolved path starts
# with one of the second.
RULES = [
    (("platform/",), ("agent/", "plugins/", "tools/", "tests/", "bench/", "form_syntax/"),
     "platform/ includes nothing of ours but itself"),
    (("form_syntax/",), ("agent/", "platform/", "plugins/", "tools/", "tests/", "bench/"),
     "the form syntax depends on nothing"),
    (("plugins/", "tools/"), ("agent/",), "plug-ins and tools never include the agent"),
    (("tests/kit/",), ("agent/",), "the test kit never includes the agent"),
    (("agent/front/",), ("agent/config/", "agent/net/", "agent/engine/", "agent/ui/", "agent/headless"),
     "the front end's interface includes no other agent layer"),
    (("agent/config/",), ("agent/front/", "agent/net/", "agent/engine/", "agent/ui/", "agent/headless"),
     "agent/config includes no engine, network or window code"),
    (("agent/net/",), ("agent/engine/", "agent/ui/", "agent/headless"),
     "agent/net is below agent/engine"),
    (("agent/engine/",), ("agent/ui/", "agent/headless"), "agent/engine is below the front ends"),
]

# The test kit is for every folder's tests: a *_test.cpp file may include it whatever its layer.
TEST_KIT = "tests/kit/"
TEST_SUFFIX = "_test.cpp"

# Files that may include Qt: the window code and the start-up that creates the window.
QT_ALLOWED = ("agent/ui/", "agent/main.cpp")
QT_INCLUDE = re.compile(r"^Qt|^Q[A-Z]\w*(\.h)?$")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def source_files(root):
    for folder in SOURCE_FOLDERS:
        top = os.path.join(root, folder)
        for directory, subfolders, files in os.walk(top):
            subfolders[:] = sorted(d for d in subfolders if not d.startswith((".", "build")))
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(directory, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


def resolve(root, including, name):
    """The root-relative path a quoted include names: beside the including file if it is
    there, else from the root (how the sources spell our headers)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name)).replace(os.sep, "/")
    if os.path.exists(os.path.join(root, beside)):
        return beside
    return os.path.normpath(name).replace(os.sep, "/")


def violations(root):
    found = []
    for path in source_files(root):
        with open(os.path.join(root, path), encoding="latin-1") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                bracket, name = match.groups()
                closing = ">" if bracket == "<" else '"'
                where = f"{path}:{number}: #include {bracket}{name}{closing}"
                if QT_INCLUDE.match(name.split("/")[0]) and not path.startswith(QT_ALLOWED):
                    found.append(f"{where}: Qt only in agent/ui and the window's start-up")
                if bracket != '"':
                    continue
                target = resolve(root, path, name)
                if not target.startswith(tuple(f + "/" for f in OUR_FOLDERS)):
                    continue
                if target.startswith(TEST_KIT) and path.endswith(TEST_SUFFIX):
                    continue
                for covered, refused, why in RULES:
                    if path.startswith(covered) and target.startswith(refused):
                        found.append(f"{where}: {why}")
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root = os.path.abspath(sys.argv[1])
    if not os.path.isdir(os.path.join(root, "agent")):
        print(f"{root}: not the source tree", file=sys.stderr)
        return 2
    found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) point the wrong way")
        return 1
    print("every include points downwards")
    return 0


if __name__ == "__main__":
    sys.exit(main())
