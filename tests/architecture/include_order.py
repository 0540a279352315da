#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder above its own.

The folders of src depend one way: base <- data and files <- ui and net <- assistant
<- the subsystems (which may use each other's services) <- shell, the one
folder that knows every part.
"""
import pathlib
import re
import sys

LAYERS = {
    "base": 0,
    "data": 1,
    "files": 1,
    "ui": 2,
    "net": 2,
    "assistant": 3,
    "session": 4,
    "people": 4,
    "authoring": 4,
    "results": 4,
    "exchange": 4,
    "update": 4,
    "shell": 5,
}
SUBSYSTEMS = 4
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/')


def violations(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in LAYERS:
            yield f"{path}: the folder {folder} has no place in the order"
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) == folder:
                continue
            used = match.group(1)
            if used not in LAYERS:
                yield f"{path}:{number}: includes from the unknown folder {used}"
            elif LAYERS[used] > LAYERS[folder] or (
                LAYERS[used] == LAYERS[folder] and LAYERS[folder] != SUBSYSTEMS
            ):
                yield f"{path}:{number}: {folder} must not include {used} ({line.strip()})"


def main():
    found = list(violations(pathlib.Path(sys.argv[1])))
    for v in found:
        print(v)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
