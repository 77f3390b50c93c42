#!/usr/bin/env python3
"""Every kept picture a test compares against says how it was made.

A golden picture is only as good as what stands behind it: drawn by an
independent model, checked by eye, or produced by the code and reviewed. Each
folder of kept pictures has a provenance.txt with one line per picture,
"<file> | <suite> | <how made> | <checked by eye>"; this check fails on a
picture with no line, and on a line whose picture is gone, so the record
cannot drift from the folder.
"""
import pathlib
import sys

PICTURE_SUFFIXES = {".tga", ".png", ".bmp"}


def provenance_names(folder):
    record = folder / "provenance.txt"
    if not record.is_file():
        return None
    names = {}
    for number, line in enumerate(record.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = [field.strip() for field in line.split("|")]
        names[fields[0]] = (number, len(fields))
    return names


def folder_faults(folder, pictures):
    names = provenance_names(folder)
    if names is None:
        return [f"{folder}: {len(pictures)} kept pictures but no provenance.txt"]
    faults = []
    for picture in sorted(pictures):
        if picture not in names:
            faults.append(f"{folder}/{picture}: no line in provenance.txt")
        elif names[picture][1] != 4:
            faults.append(f"{folder}/provenance.txt:{names[picture][0]}: a line needs four fields")
    for name, (number, _) in sorted(names.items()):
        if name not in pictures:
            faults.append(f"{folder}/provenance.txt:{number}: {name} is not in the folder")
    return faults


def main():
    tests = pathlib.Path(sys.argv[1])
    by_folder = {}
    for path in tests.rglob("*"):
        if path.is_file() and path.suffix.lower() in PICTURE_SUFFIXES:
            by_folder.setdefault(path.parent, set()).add(path.name)
    faults = [fault for folder in sorted(by_folder) for fault in folder_faults(folder, by_folder[folder])]
    for fault in faults:
        print(fault)
    print(f"{sum(map(len, by_folder.values()))} kept pictures in {len(by_folder)} folders, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
