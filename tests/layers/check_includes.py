#!/usr/bin/env python3
"""Fails when an engine file includes a folder that comes after its own.

Test files of tests/<folder>/ and the kit's helpers of tests/kit/<folder>/
follow the same rule as the folder they serve, since their suite links only
that folder and the ones before it; "kit/<folder>/" counts as <folder>.

The folder order is the one the top-level CMake list declares; the game's own
folders (world to missions) make one model and may include each other. Each
entry of the allow-list names a file, the folder it may reach and why.
Usage: check_includes.py <source dir> "<folders...>" "<game model folders...>"
"""
import pathlib
import re
import sys

# (file, included folder): why the include is allowed to run up the order.
# Empty today: every upward call goes through the class registry, a list title
# or an interface registered from above.
ALLOWED = {}

INCLUDE = re.compile(r'^\s*#\s*include\s+"(?:kit/)?([a-z]+)/')


def main():
    source = pathlib.Path(sys.argv[1])
    folders = sys.argv[2].replace(";", " ").split()
    game_model = set(sys.argv[3].replace(";", " ").split())
    rank = {name: index for index, name in enumerate(folders)}
    faults = []
    for folder in folders:
        paths = sorted((source / folder).rglob("*")) + sorted((source / "tests" / folder).rglob("*"))
        paths += sorted((source / "tests" / "kit" / folder).rglob("*"))
        for path in paths:
            if path.suffix not in (".h", ".cpp"):
                continue
            relative = path.relative_to(source).as_posix()
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or match.group(1) not in rank:
                    continue
                included = match.group(1)
                if rank[included] <= rank[folder]:
                    continue
                if folder in game_model and included in game_model:
                    continue
                if (relative, included) in ALLOWED:
                    continue
                faults.append(f"{relative}:{number}: {folder}/ includes {included}/, which comes after it")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) run up the folder order")
        return 1
    print(f"every include of {', '.join(folders)} follows the folder order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
