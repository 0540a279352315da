#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder it may not use.

ARROWS below is the one list of the arrows between the folders of src: each
folder names the folders whose headers it may include. Any other include is
refused with its file, line and arrow. The arrows go one way: the list itself
is refused when its arrows run in a circle.

In short: base <- data and files <- ui and net <- assistant <- the subsystems
<- shell, the one folder that knows every part. Between the subsystems only
the arrows listed are allowed: update -> exchange -> session -> results, and
authoring -> session.
"""
import pathlib
import re
import sys

ARROWS = {
    "base":      [],
    "data":      ["base"],
    "files":     ["base"],
    "ui":        ["base", "data"],
    "net":       ["base", "data"],
    "assistant": ["base", "ui"],
    "results":   ["base", "data", "ui"],
    "session":   ["base", "data", "ui", "assistant", "results"],
    "people":    ["base", "data", "ui", "assistant"],
    "authoring": ["base", "data", "ui", "assistant", "session"],
    "exchange":  ["base", "data", "files", "session"],
    "update":    ["base", "data", "files", "ui", "net", "exchange"],
    "shell":     ["base", "data", "ui", "assistant", "results", "session", "people",
                  "authoring", "exchange", "update"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/')


def circle(arrows):
    """A list of folders whose arrows lead back to the first, or None."""
    done = set()

    def walk(folder, path):
        if folder in path:
            return path[path.index(folder):] + [folder]
        if folder in done:
            return None
        for used in arrows.get(folder, []):
            found = walk(used, path + [folder])
            if found:
                return found
        done.add(folder)
        return None

    for folder in arrows:
        found = walk(folder, [])
        if found:
            return found
    return None


def violations(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in ARROWS:
            yield f"{path}: the folder {folder} has no place in the list of arrows"
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) == folder:
                continue
            used = match.group(1)
            if used not in ARROWS:
                yield f"{path}:{number}: includes from the unknown folder {used}"
            elif used not in ARROWS[folder]:
                yield (f"{path}:{number}: {folder} must not include {used}: "
                       f"the arrow {folder} -> {used} is not declared ({line.strip()})")


def main():
    unknown = sorted({used for uses in ARROWS.values() for used in uses if used not in ARROWS})
    if unknown:
        print("The arrows lead to folders not in the list: " + ", ".join(unknown))
        return 1
    found = circle(ARROWS)
    if found:
        print("The arrows between the folders run in a circle: " + " -> ".join(found))
        return 1
    found = list(violations(pathlib.Path(sys.argv[1])))
    for v in found:
        print(v)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
