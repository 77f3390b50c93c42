#!/usr/bin/env python3
"""Fails when an engine file includes a folder that comes after its own.

Test files of tests/<folder>/ and the kit's helpers of tests/kit/<folder>/
follow the same rule as the folder they serve, since their suite links only
that folder and the ones before it; "kit/<folder>/" counts as <folder>.

The folder order is the one the top-level CMake list declares, the game's
model folders (kernel to missions) included. Each entry of the allow-list
names one include line that still runs up the order and why; an entry that
no longer matches an include fails the test too, so that the list only
shrinks, and the list never holds more than MOST_ALLOWED lines.

Usage: check_includes.py <source dir> "<folders...>"
       check_includes.py --links <folder> "<folders...>"
The second form prints the folders the test program of <folder> links: the
folder, the ones before it, and the folders that the allowed exceptions of
those reach (and the ones before those).
"""
import pathlib
import re
import sys

# (file, included header): why the include may still run up the order.
ALLOWED = {
    ("rules/DeathBehaviorList.cpp", "entities/BehaviorActivity.h"):
        "builds the behaviours a death names; to create them by class name",
    ("rules/DeathBehaviorList.cpp", "entities/EntityAnimated.h"):
        "builds the behaviours a death names; to create them by class name",
    ("rules/DeathBehaviorList.cpp", "entities/EntityBehavior.h"):
        "builds the behaviours a death names; to create them by class name",
    ("items/orvane/OrvaneWeaponInventoryItem.cpp", "entities/EntityDestructable.h"):
        "a weapon hurts the entity it strikes; to go through a damage interface on the part",
    ("world/PlayerListHolder.cpp", "entities/EntityAnimated.h"):
        "the player list holds references to animated entities",
    ("entities/EntityAnimatedViewArea.cpp", "ai/skeleton/SkeletonBaseAI.h"):
        "the view area follows the skeleton machine's head; to become a virtual on the AI",
    ("scripting/dialog/InfoDialogAction.cpp", "missions/CharacterIconTable.h"):
        "a dialog line shows the speaker's icon from the game's icon table",
}
MOST_ALLOWED = 7

INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:kit/)?([a-z]+)/[^"]+)"')


def folder_of(relative):
    parts = relative.split("/")
    if parts[0] != "tests":
        return parts[0]
    return parts[2] if parts[1] == "kit" else parts[1]


def links(folder, folders):
    """The folders the test program of folder links."""
    rank = {name: index for index, name in enumerate(folders)}
    linked = set(folders[: rank[folder] + 1])
    grown = True
    while grown:
        grown = False
        for (path, included), _ in ALLOWED.items():
            if path.startswith("tests/") or folder_of(path) not in linked:
                continue
            reached = folders[: rank[included.split("/")[0]] + 1]
            if not linked.issuperset(reached):
                linked.update(reached)
                grown = True
    return [name for name in folders if name in linked]


def check(source, folders):
    rank = {name: index for index, name in enumerate(folders)}
    faults = []
    used = set()
    for folder in folders:
        paths = sorted((source / folder).rglob("*")) + sorted((source / "tests" / folder).rglob("*"))
        paths += sorted((source / "tests" / "kit" / folder).rglob("*"))
        for path in paths:
            if path.suffix not in (".h", ".cpp"):
                continue
            relative = path.relative_to(source).as_posix()
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or match.group(2) not in rank:
                    continue
                included = match.group(2)
                if rank[included] <= rank[folder]:
                    continue
                if (relative, match.group(1)) in ALLOWED:
                    used.add((relative, match.group(1)))
                    continue
                faults.append(f"{relative}:{number}: {folder}/ includes {included}/, which comes after it")
    for entry in sorted(set(ALLOWED) - used):
        faults.append(f"{entry[0]}: the allowed include of {entry[1]} is gone; drop its entry")
    if len(ALLOWED) > MOST_ALLOWED:
        faults.append(f"{len(ALLOWED)} allowed includes, more than {MOST_ALLOWED}")
    return faults


def main():
    if sys.argv[1] == "--links":
        print(";".join(links(sys.argv[2], sys.argv[3].replace(";", " ").split())), end="")
        return 0
    source = pathlib.Path(sys.argv[1])
    folders = sys.argv[2].replace(";", " ").split()
    faults = check(source, folders)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) in the folder order")
        return 1
    print(f"every include of {', '.join(folders)} follows the folder order ({len(ALLOWED)} allowed)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
