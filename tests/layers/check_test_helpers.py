#!/usr/bin/env python3
"""Fails when a test includes a test helper by a path that reads like an engine header.

Helpers the suites share live in tests/kit/<folder>/ and are included as
"kit/<folder>/Name.h"; the few a suite keeps to itself sit beside its tests and
are included by their bare file name. A path such as "core/Name.h" that names
a file under tests/ would pass for an engine header, so it fails here.
Usage: check_test_helpers.py <source dir>
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+/[^"]+)"')
OWN_PREFIXES = ("kit/", "support/")


def main():
    source = pathlib.Path(sys.argv[1])
    tests = source / "tests"
    faults = []
    for path in sorted(tests.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            if (tests / included).is_file() and not included.startswith(OWN_PREFIXES):
                faults.append(f"{path.relative_to(source).as_posix()}:{number}: test helper included as {included}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} test helper include(s) read like engine headers")
        return 1
    print("every test helper is included by its own prefix")
    return 0


if __name__ == "__main__":
    sys.exit(main())
