#!/usr/bin/env python3
"""Fails when the program's version is written anywhere but project(VERSION).

Reads the version from project() in ROOT/CMakeLists.txt and names every file
and line of ROOT/src, ROOT/tools and ROOT/assets that writes it again; those
take it from the generated header base/version.h (or, for files CMake fills
in, from @PROJECT_VERSION@).
"""
import pathlib
import re
import sys

FOLDERS = ("src", "tools", "assets")
PROJECT = re.compile(r"project\s*\([^)]*\bVERSION\s+([0-9][0-9.]*)", re.IGNORECASE)


def main():
    root = pathlib.Path(sys.argv[1])
    match = PROJECT.search((root / "CMakeLists.txt").read_text(encoding="utf-8"))
    if not match:
        print(f"{root / 'CMakeLists.txt'}: project() names no VERSION")
        return 1
    version = match.group(1)
    # The version as a whole, not as part of a longer number or word.
    written = re.compile(r"(?<![\w.])" + re.escape(version) + r"(?![\w.])")
    found = []
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if not path.is_file():
                continue
            try:
                text = path.read_text(encoding="utf-8")
            except UnicodeDecodeError:
                continue
            for number, line in enumerate(text.splitlines(), 1):
                if written.search(line):
                    found.append(f"{path}:{number}: writes the version {version} again ({line.strip()})")
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
