#!/usr/bin/env python3
"""Plays the project's test mission end to end: the real game program started
headless in a folder of its own, its input replayed from an input script on
the stepped clock, then the end state checked from the files the game wrote
itself.

  play_test_mission.py --program build/tavrel --data build/Data --case tests/program/test-mission

The case folder holds "script.input" (the input script), "expected.txt"
(what the run must leave behind, below) and the golden screenshots
"Screen Shot NN.TGA" that the script's F8 presses must reproduce byte for
byte; TAVREL_UPDATE_GOLDEN=1 rewrites them from the run. expected.txt lines:

  exit <code>                              the program's exit code
  description <save name> <text>           "Mission Desc" of Save Game/<save name>.DSC
  setting-bit <section> / <key> <bit>      the bit is set in the settings file's integer
  setting <section> / <key> <value>        the settings file holds that value
  save-holds <save name> <text>            the save's object text (zlib after its 8-byte head) holds the text
  save-near <save name> <part> <x> <y> <d> the part's "Position X/Y" in the save is within d pixels of (x, y)
  save-objective <save name> <name> <status> the live state's objective of that name has that "Mission Status"
  log-holds <text>                         the program's output holds the text
  damage <data file> <empty|half|random>   before the run, the file of the run's data is emptied, cut to half its
                                           size or replaced by as many random bytes (seeded by its name)
  mission-time <save name> <low> <high>     "Mission Time" of Save Game/<save name>.DSC lies between the seconds
  damage-save <save name> <class|swap|nines> between the runs, the save's object text gets an unknown class
                                           (CTeamMemberInfo to CTeamMemberInfX), a class where another belongs
                                           (CTeamMemberAttribute to CEntityBehaviorStack) or every decimal digit
                                           after its first lines turned into 9

A case folder that also holds "first.input" is played twice in the same folder: that script first, then the
saves are damaged, then "script.input", whose run the checks are about.

  output-lacks <text>                      no line the program printed holds the text
  first-mission <mission>                  before the run, the run's copy of the game's rules starts a new game with
                                           that mission ("Mission 06/Mission 06"): a later mission of the campaign
                                           played from the main menu's New Game

The run's folder is kept when a check fails, and named in the message.
"""

import math
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import time
import zlib

from program_run import (check_screen_shots, expectations, headless_environment, parse_arguments, prepare_folder,
                         read_setting)

STEPS_PER_SECOND = 30


def last_step(script):
    steps = [int(line.split()[0]) for line in open(script, encoding="latin-1")
             if line.strip() and line.split()[0].isdigit()]
    return steps[-1] if steps else 0


def play(program, script, timeout):
    started = time.monotonic()
    result = subprocess.run([program], env=headless_environment(script), cwd=os.path.dirname(program), timeout=timeout,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return result.returncode, result.stdout.decode("latin-1"), time.monotonic() - started


def save_path(run, name):
    """Saves go to "Save Game" beside the program, never into its data."""
    return os.path.join(run, "Save Game", name)


def save_text(run, name):
    """The object text of a saved game: the integer 1001, the stream's length, then zlib."""
    data = open(save_path(run, name + ".sav"), "rb").read()
    if len(data) < 8:
        raise ValueError("%s.sav is shorter than its head" % name)
    version, length = struct.unpack_from("<ii", data)
    if version != 1001:
        raise ValueError("%s.sav starts with %d, not 1001" % (name, version))
    text = zlib.decompress(data[8:])
    if len(text) != length:
        raise ValueError("%s.sav holds %d bytes, its head says %d" % (name, len(text), length))
    return text.decode("latin-1")


def part_position(text, part):
    """The "Position X" and "Position Y" of the part whose "Name" is the given
    one: the first pair after its name line."""
    match = re.compile(r"\bName=%s\r?\n" % re.escape(part)).search(text)
    if match is None:
        return None
    x = re.compile(r"\bPosition X=(-?[\d.]+)").search(text, match.end())
    y = re.compile(r"\bPosition Y=(-?[\d.]+)").search(text, match.end())
    return (float(x.group(1)), float(y.group(1))) if x and y else None


def objective_status(text, objective):
    """The "Mission Status" of the last objective of the name: the live
    state's objectives follow the mission description's copy of them."""
    found = None
    for match in re.finditer(r"\bObjective Name=%s\r?\n" % re.escape(objective), text):
        status = re.compile(r"\bMission Status=([^\r\n]*)").search(text, match.end())
        found = status.group(1) if status else found
    return found


def start_with_mission(run, expected):
    """The first mission the case asks for, written into the run's copy of
    the rules (CR LF lines, "First Map=" the mission's table name)."""
    for _, word, rest in expectations(expected):
        if word != "first-mission":
            continue
        path = os.path.join(run, "Data", "Rules.txt")
        text = open(path, "rb").read()
        changed = re.sub(rb"(\n\tFirst Map=)[^\r\n]*", lambda match: match.group(1) + rest.encode("latin-1"),
                         text, count=1)
        if changed == text:
            raise ValueError("expected.txt: the rules name no first mission to replace with %r" % rest)
        open(path, "wb").write(changed)


def damage_data(run, expected):
    """The damages the case asks for, done to the run's copy of the data."""
    for _, word, rest in expectations(expected):
        if word != "damage":
            continue
        name, _, kind = rest.rpartition(" ")
        path = os.path.join(run, "Data", name)
        size = os.path.getsize(path)
        if kind == "empty":
            open(path, "wb").close()
        elif kind == "half":
            os.truncate(path, size // 2)
        elif kind == "random":
            chooser = random.Random(name)
            open(path, "wb").write(bytes(chooser.getrandbits(8) for _ in range(size)))
        else:
            raise ValueError("expected.txt: unknown damage %r" % kind)


SAVE_DAMAGES = {
    "class": lambda text: text.replace(b"=CTeamMemberInfo\r\n", b"=CTeamMemberInfX\r\n", 1),
    "swap": lambda text: text.replace(b"=CTeamMemberAttribute\r\n", b"=CEntityBehaviorStack\r\n", 1),
    "nines": lambda text: text[:text.index(b"Object ID=")] + re.sub(rb"[0-9]", b"9", text[text.index(b"Object ID="):]),
}


def damage_saves(run, expected):
    """The damages the case asks for, done to the saves the first run wrote:
    the text changed in place, packed again with a head that fits it."""
    for _, word, rest in expectations(expected):
        if word != "damage-save":
            continue
        name, kind = rest.split(" ")
        text = save_text(run, name).encode("latin-1")
        damaged = SAVE_DAMAGES[kind](text)
        if damaged == text:
            raise ValueError("expected.txt: the damage %r changes nothing in %s" % (kind, name))
        with open(save_path(run, name + ".sav"), "wb") as save:
            save.write(struct.pack("<ii", 1001, len(damaged)) + zlib.compress(damaged))


def check_expectations(run, expected, exit_code, output):
    failures = []
    for line, word, rest in expectations(expected):
        try:
            if word in ("damage", "damage-save", "first-mission"):
                continue
            if word == "log-holds":
                if rest not in output:
                    failures.append("the program's output does not hold %r" % rest)
            elif word == "exit":
                if exit_code != int(rest):
                    failures.append("exit code %d, expected %s" % (exit_code, rest))
            elif word == "description":
                name, _, text = rest.partition(" ")
                path = save_path(run, name + ".DSC")
                found = read_setting_free(path, "Mission Desc")
                if found != text:
                    failures.append("%s.DSC describes %r, expected %r" % (name, found, text))
            elif word == "setting-bit":
                section, _, tail = rest.partition(" / ")
                key, _, bit = tail.rpartition(" ")
                value = read_setting(os.path.join(run, "Tavrel.CFG"), section, key)
                if value is None or not (int(value) >> int(bit)) & 1:
                    failures.append("%s/%s is %r: bit %s not set" % (section, key, value, bit))
            elif word == "setting":
                section, _, tail = rest.partition(" / ")
                key, _, wanted = tail.rpartition(" ")
                value = read_setting(os.path.join(run, "Tavrel.CFG"), section, key)
                if value != wanted:
                    failures.append("%s/%s is %r, expected %r" % (section, key, value, wanted))
            elif word == "save-holds":
                name, _, text = rest.partition(" ")
                if text not in save_text(run, name):
                    failures.append("%s.sav does not hold %r" % (name, text))
            elif word == "save-objective":
                name, objective, status = rest.split(" ")
                found = objective_status(save_text(run, name), objective)
                if found != status:
                    failures.append("objective %s in %s.sav is %r, expected %s" % (objective, name, found, status))
            elif word == "mission-time":
                name, low, high = rest.split(" ")
                found = read_setting_free(save_path(run, name + ".DSC"), "Mission Time")
                if found is None or not float(low) <= float(found) <= float(high):
                    failures.append("%s.DSC has the mission time %r, expected %s to %s" % (name, found, low, high))
            elif word == "save-near":
                words = rest.split(" ")
                name, part, (x, y, distance) = words[0], " ".join(words[1:-3]), words[-3:]
                position = part_position(save_text(run, name), part)
                if position is None:
                    failures.append("%s.sav has no part %r with a position" % (name, part))
                elif math.dist(position, (float(x), float(y))) > float(distance):
                    failures.append("%s in %s.sav stands at %s, more than %s from (%s, %s)" %
                                    (part, name, position, distance, x, y))
            elif word == "output-lacks":
                found = [printed for printed in output.splitlines() if rest in printed]
                if found:
                    failures.append("the program printed %r" % found[0])
            else:
                failures.append("expected.txt: unknown check %r" % word)
        except (OSError, ValueError, zlib.error) as error:
            failures.append("%s: %s" % (line, error))
    return failures


def read_setting_free(path, key):
    """A "key=value" line of a text object file (the save's description)."""
    for raw in open(path, encoding="latin-1"):
        name, _, value = raw.strip().partition("=")
        if name == key:
            return value
    return None


def main():
    args = parse_arguments(__doc__.splitlines()[0], "the run's folder (default: beside the program)")
    run = args.run
    script = os.path.join(args.case, "script.input")
    program = prepare_folder(run, os.path.abspath(args.program), args.data)
    start_with_mission(run, os.path.join(args.case, "expected.txt"))
    damage_data(run, os.path.join(args.case, "expected.txt"))
    first = os.path.join(args.case, "first.input")
    try:
        if os.path.exists(first):
            play(program, first, args.timeout)
            damage_saves(run, os.path.join(args.case, "expected.txt"))
        exit_code, output, seconds = play(program, script, args.timeout)
    except subprocess.TimeoutExpired:
        print("the game did not end within %.0f s; its folder is kept: %s" % (args.timeout, run))
        return 1
    steps = last_step(script) + 1
    print("played %d steps (%.1f s of game time) in %.1f s: %.0f steps a second" %
          (steps, steps / STEPS_PER_SECOND, seconds, steps / seconds if seconds > 0 else 0))
    failures = check_expectations(run, os.path.join(args.case, "expected.txt"), exit_code, output)
    failures += check_screen_shots(run, args.case, os.environ.get("TAVREL_UPDATE_GOLDEN") == "1")
    if failures:
        print(output[-4000:])
        for failure in failures:
            print("FAILED: " + failure)
        print("the run's folder is kept: " + run)
        return 1
    shutil.rmtree(run, ignore_errors=True)
    print("the test mission ended as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
