#!/usr/bin/env python3
"""Plays a network game of two programs on this machine: a host and a client,
each the real game started headless in a folder of its own with its own
input script, talking over the network session on 127.0.0.1 only, then checks
what each wrote itself.

  play_net_game.py --program build/tavrel --data build/Data --case tests/program/net-game

The case folder holds "host.input" and "client.input" (the input scripts),
"gates.txt" (when the driver lets a waiting script go on, below),
"expected.txt" (checks, below) and the golden screenshots of each side in
"host/" and "client/" ("Screen Shot NN.TGA"), which the scripts' F8 presses
must reproduce byte for byte; TAVREL_UPDATE_GOLDEN=1 rewrites them.

A script waits with "wait-file <name>" until that file is in its folder; the
driver writes it when the other side has come far enough. Where what a side
shows depends on the network (a player's status, the lobby's missions, a
chat line), the script also waits with "wait-text <text>" until its screen
shows it, never a number of steps. gates.txt lines:

  <side> <file> after <other side> shot <NN>   the other side wrote "Screen Shot NN.TGA"
  <side> <file> after <other side> exit        the other side's program has ended
  <side> <file> after <other side> offers      the other side hosts a game: its log
                                               names the discovery port, which the
                                               driver writes into the side's settings
                                               first

expected.txt lines:

  exit <side> <code>                   the side's exit code
  setting <side> <section> / <key> = <value>   a value of the side's settings file
  no-saves <side>                      the side's folder "Save Game" holds no file (a
                                       network game is never saved)
  unsettled <side> <NN>                the side's "Screen Shot NN.TGA" only tells the
                                       other side when to go on: taken on a
                                       screen that still moves (a step the
                                       network decides), it must be there but
                                       has no golden

Both sides look for and offer games only on 127.0.0.1. The host answers on a
discovery port the system picks when it hosts (setting 0) and names it in
its log; the side that looks for games must wait (an "offers" gate) before
it opens the network screen, which reads the settings. The run folders are kept when a check fails,
and named in the message; each holds its program's output in "output.txt".
"""

import os
import re
import shutil
import subprocess
import sys
import time

import program_run
from program_run import check_screen_shots, expectations, headless_environment, parse_arguments, read_setting

SIDES = ("host", "client")


# The host's log line once it hosts (see the settings' port 0).
HOSTING = re.compile(r"Network: hosting on \S+, discovery port (\d+),")
DISCOVERY_PORT = re.compile(r"^Discovery Port=[^\r\n]*", re.MULTILINE)


def prepare_folder(run, program, data):
    """A fresh folder with the program, a copy of its data and settings that
    keep the network on this machine, on ports the system picks: nothing
    can take a port between a probe of it and the host's bind."""
    target = program_run.prepare_folder(run, program, data)
    with open(os.path.join(run, "Tavrel.CFG"), "w", newline="") as settings:
        settings.write("[Net Game]\r\nDiscovery Address=127.0.0.1\r\nDiscovery Port=0\r\n"
                       "Listen Address=127.0.0.1\r\nGame Port=0\r\n")
    return target


def hosted_discovery_port(run):
    """The discovery port the side's log names once it hosts, or None."""
    with open(os.path.join(run, "output.txt"), encoding="latin-1") as output:
        found = HOSTING.search(output.read())
    return int(found.group(1)) if found else None


def program_wrote_settings(run):
    """Whether the side's program has written its own settings yet (it adds
    its options as it starts): a port set before that write could be
    written over by it."""
    with open(os.path.join(run, "Tavrel.CFG"), encoding="latin-1", newline="") as settings:
        return "[Options]" in settings.read()


def holds_discovery_port(run, port):
    with open(os.path.join(run, "Tavrel.CFG"), encoding="latin-1", newline="") as settings:
        found = DISCOVERY_PORT.search(settings.read())
    return found is not None and found.group(0).strip() == "Discovery Port=%d" % port


def set_discovery_port(run, port):
    """The side's settings look for games on the port: replaced whole, so
    that the program never reads half a file."""
    path = os.path.join(run, "Tavrel.CFG")
    with open(path, encoding="latin-1", newline="") as settings:
        text = settings.read()
    if not DISCOVERY_PORT.search(text):
        raise ValueError("%s has no discovery port to set" % path)
    with open(path + ".new", "w", encoding="latin-1", newline="") as settings:
        settings.write(DISCOVERY_PORT.sub("Discovery Port=%d" % port, text, count=1))
    os.replace(path + ".new", path)


def start(program, script, output):
    """The program started on its script, its output going to the file: a
    pipe that nobody reads while it plays would stop a talkative program."""
    return subprocess.Popen([program], env=headless_environment(script), cwd=os.path.dirname(program),
                            stdout=output, stderr=subprocess.STDOUT)


def read_gates(path):
    gates = []
    for raw in open(path, encoding="latin-1"):
        words = raw.split()
        if not words or words[0].startswith("#"):
            continue
        if len(words) < 4 or words[0] not in SIDES or words[2] != "after" or words[3] not in SIDES:
            raise ValueError("gates.txt: %r is no gate" % raw.strip())
        if words[4:5] in (["exit"], ["offers"]) and len(words) == 5:
            gates.append((words[0], words[1], words[3], words[4]))
        elif words[4:5] == ["shot"] and len(words) == 6 and words[5].isdigit():
            gates.append((words[0], words[1], words[3], "Screen Shot %02d.TGA" % int(words[5])))
        else:
            raise ValueError("gates.txt: %r is no gate" % raw.strip())
    return gates


def gate_is_open(gate, runs, processes):
    side, _, other, condition = gate
    if condition == "exit":
        return processes[other].poll() is not None
    if condition == "offers":
        port = hosted_discovery_port(runs[other])
        if port is None or not program_wrote_settings(runs[side]):
            return False
        set_discovery_port(runs[side], port)
        return True
    # The game writes a screenshot beside its name and renames it into
    # place: once there, it is whole.
    return os.path.exists(os.path.join(runs[other], condition))


def play(runs, programs, case, timeout):
    """Both programs to their end, the gates opened as their conditions come."""
    gates = read_gates(os.path.join(case, "gates.txt"))
    output_files = {side: open(os.path.join(runs[side], "output.txt"), "wb") for side in SIDES}
    processes = {side: start(programs[side], os.path.join(case, side + ".input"), output_files[side])
                 for side in SIDES}
    deadline = time.monotonic() + timeout
    timed_out = False
    # The ports set by open "offers" gates, set again should the side's
    # program write its settings over them while it plays.
    ports_set = {}
    try:
        while any(process.poll() is None for process in processes.values()):
            for gate in [gate for gate in gates if gate_is_open(gate, runs, processes)]:
                side, name, other, condition = gate
                if condition == "offers":
                    ports_set[side] = hosted_discovery_port(runs[other])
                open(os.path.join(runs[side], name), "w").close()
                gates.remove(gate)
            for side, port in ports_set.items():
                if processes[side].poll() is None and not holds_discovery_port(runs[side], port):
                    set_discovery_port(runs[side], port)
            if time.monotonic() > deadline:
                timed_out = True
                break
            time.sleep(0.05)
    finally:
        for process in processes.values():
            if process.poll() is None:
                process.kill()
    outputs = {}
    for side in SIDES:
        processes[side].wait()
        output_files[side].close()
        with open(os.path.join(runs[side], "output.txt"), encoding="latin-1") as kept:
            outputs[side] = kept.read()
    if timed_out:
        raise subprocess.TimeoutExpired("the network game", timeout)
    return {side: processes[side].returncode for side in SIDES}, outputs


def unsettled_name(number):
    return "Screen Shot %02d.TGA" % int(number)


def read_unsettled(expected, side):
    """The side's screenshots that have no golden."""
    names = set()
    for raw in open(expected, encoding="latin-1"):
        words = raw.split()
        if len(words) == 3 and words[0] == "unsettled" and words[1] == side and words[2].isdigit():
            names.add(unsettled_name(words[2]))
    return names


def saved_files(run):
    """The names in the side's folder of saved games (none when it has none)."""
    folder = os.path.join(run, "Save Game")
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def check_expectations(runs, expected, exit_codes):
    failures = []
    for line, word, rest in expectations(expected):
        side, _, rest = rest.partition(" ")
        if side not in SIDES:
            failures.append("expected.txt: %r names no side" % line)
        elif word == "exit":
            if exit_codes[side] != int(rest):
                failures.append("the %s ended with %d, expected %s" % (side, exit_codes[side], rest))
        elif word == "unsettled":
            if not os.path.exists(os.path.join(runs[side], unsettled_name(rest))):
                failures.append("the %s wrote no %s" % (side, unsettled_name(rest)))
        elif word == "no-saves":
            saves = saved_files(runs[side])
            if saves:
                failures.append("the %s saved %s in a network game" % (side, ", ".join(saves)))
        elif word == "setting":
            section, _, tail = rest.partition(" / ")
            key, _, value = tail.partition(" = ")
            found = read_setting(os.path.join(runs[side], "Tavrel.CFG"), section, key)
            if found != value:
                failures.append("the %s's %s/%s is %r, expected %r" % (side, section, key, found, value))
        else:
            failures.append("expected.txt: unknown check %r" % word)
    return failures


def main():
    args = parse_arguments(__doc__.splitlines()[0], "the runs' folder (default: beside the program)")
    base = args.run
    runs = {side: os.path.join(base, side) for side in SIDES}
    programs = {side: prepare_folder(runs[side], os.path.abspath(args.program), args.data) for side in SIDES}
    started = time.monotonic()
    try:
        exit_codes, outputs = play(runs, programs, args.case, args.timeout)
    except subprocess.TimeoutExpired:
        print("the network game did not end within %.0f s; its folders are kept: %s" % (args.timeout, base))
        return 1
    print("the network game took %.1f s" % (time.monotonic() - started))
    failures = check_expectations(runs, os.path.join(args.case, "expected.txt"), exit_codes)
    update = os.environ.get("TAVREL_UPDATE_GOLDEN") == "1"
    for side in SIDES:
        unsettled = read_unsettled(os.path.join(args.case, "expected.txt"), side)
        failures += check_screen_shots(runs[side], os.path.join(args.case, side), update, side, unsettled)
    if failures:
        for side in SIDES:
            print("--- the %s's output" % side)
            print(outputs[side][-3000:])
        for failure in failures:
            print("FAILED: " + failure)
        print("the runs' folders are kept: " + base)
        return 1
    shutil.rmtree(base, ignore_errors=True)
    print("the network game ended as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
