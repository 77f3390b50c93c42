#!/usr/bin/env python3
"""The report of scripts/coverage: reads the coverage counters a run of the
game left in its build folder (through gcov's JSON form) and prints, per
engine folder, the functions compiled into the program, how many of them
ran, and how many never did; with names, the never-reached ones, by file.

A function defined in a header is compiled into many files: it counts once,
as reached when any of its copies ran.

Usage: coverage_report.py <source root> <build folder> <0|1 names>
"""

import gzip
import json
import os
import re
import subprocess
import sys


def engine_folders(root):
    """The folders of the top-level CMakeLists.txt, in their order."""
    text = open(os.path.join(root, "CMakeLists.txt")).read()
    found = re.search(r"set\(TAVREL_FOLDERS ([^)]*)\)", text)
    return found.group(1).split() if found else []


def counter_files(build):
    for folder, _, files in os.walk(build):
        for name in files:
            if name.endswith(".gcda"):
                yield os.path.join(folder, name)


def gcov_json(gcda, scratch):
    """gcov's JSON for one object's counters: a list of its documents."""
    result = subprocess.run(["gcov", "--json-format", "--stdout", gcda], cwd=scratch, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    documents = []
    for line in result.stdout.decode("utf-8", "replace").splitlines():
        line = line.strip()
        if line.startswith("{"):
            documents.append(json.loads(line))
    if not documents:
        # Older gcov versions write <name>.gcov.json.gz beside the caller.
        for name in os.listdir(scratch):
            if name.endswith(".gcov.json.gz"):
                with gzip.open(os.path.join(scratch, name)) as packed:
                    documents.append(json.load(packed))
                os.remove(os.path.join(scratch, name))
    return documents


def main():
    root, build, names = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3] == "1"
    folders = engine_folders(root)
    scratch = os.path.join(build, "coverage-gcov")
    os.makedirs(scratch, exist_ok=True)
    # (file, line, name) -> reached
    functions = {}
    for gcda in counter_files(build):
        for document in gcov_json(gcda, scratch):
            for source in document.get("files", []):
                path = os.path.realpath(os.path.join(document.get("current_working_directory", ""), source["file"]))
                if not path.startswith(root + os.sep):
                    continue
                relative = os.path.relpath(path, root)
                if relative.split(os.sep)[0] not in folders:
                    continue
                for function in source.get("functions", []):
                    key = (relative, function.get("start_line", 0), function.get("demangled_name", function["name"]))
                    functions[key] = functions.get(key, False) or function.get("execution_count", 0) > 0
    if not functions:
        print("no coverage counters found in %s: was the game played?" % build)
        return 1
    print("%-10s %9s %9s %9s" % ("folder", "functions", "reached", "never"))
    totals = [0, 0]
    for folder in folders:
        mine = [reached for (path, _, _), reached in functions.items() if path.split(os.sep)[0] == folder]
        if not mine:
            continue
        reached = sum(1 for value in mine if value)
        totals[0] += len(mine)
        totals[1] += reached
        print("%-10s %9d %9d %9d" % (folder, len(mine), reached, len(mine) - reached))
    print("%-10s %9d %9d %9d" % ("all", totals[0], totals[1], totals[0] - totals[1]))
    if names:
        for folder in folders:
            never = sorted((path, line, name) for (path, line, name), reached in functions.items()
                           if not reached and path.split(os.sep)[0] == folder)
            if never:
                print("\n%s: never reached" % folder)
                for path, line, name in never:
                    print("  %s:%d %s" % (path, line, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
