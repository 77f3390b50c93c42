#!/usr/bin/env python3
"""Explores the real game program as a player would: headless, from the main
menu, on the stepped clock, every run an input script replayed from the
start (so "going back" is replaying a shorter script), the state after each
run read from the window tree the program writes at the script's
"report-windows" lines (TAVREL_WINDOW_TREE).

  explore.py walk   --program build/tavrel --data build/Data [--start main-menu:2 --start play:1] [--keys all]
  explore.py random --program build/tavrel --data build/Data --seed 7 [--actions 40 | --seconds 600]
  explore.py replay --program build/tavrel --data build/Data --regressions tests/program/explore/regressions

walk: from each start (the main menu, play on the test mission's first map,
the lobby of a network game a second program has joined, or a network game
in play, explored on the host or on the client), every state
reached is listed with its visible, enabled controls (rectangle and
caption); each control is clicked and each key pressed (Escape, Enter and
the keys of the command table, or a few of them), the state that follows
recorded, up to the start's depth. A finding is:

  dead-end        no control and no key of the state leads to another state
  only-cursor     the state shows nothing but the pointer
  not-drawn       a window shown on the screen was never drawn, or a window
                  whose windows all lie outside it
  wide-caption    a button's caption leaves the button
  overlap         two controls of one window cover each other
  exit            the program ended with another code than 0 on the window's
                  close (every run ends with it) or on SIGTERM (sent in
                  every state the walk reaches)
  sanitizer       the program's output holds a sanitizer report
  stuck           the script's steps did not run (the run outlived its time),
                  or a line of it ran more than a second of game time after
                  its step (the program notes how late each line comes)
  untaken-press   a press on a control was taken by no window (the program
                  counts the presses no window takes while one is open)
  untaken-key     a key was taken by no window and read by no command while
                  a window was open (the program counts those keys): Escape
                  anywhere, Enter and the command keys in play
  pause           in play, the pause key pressed twice left the game's clock
                  standing (tried in every state of play the walk reaches)
  question-close  the program ended with another code than 0 when its window
                  was closed while a question (a modal window) was open

random: seeded clicks, drags and command keys chosen among the controls of
the last report (and anywhere on the screen), from a start; a run that ends
(the game quit or lost) starts again from a start. The checks are those of
every state above but the dead end and the untaken press and key. A finding is kept
as an input script under --keep (its actions up to the finding) for replay.

replay: plays every "*.input" of the folder and checks its "# expect" lines
(below) and the exit code, sanitizer and stuck checks. A script with a
"<name>.client" beside it is a network game of two programs: that file is
the second program's script (it joins the game the first creates, as the
lobby start's does, or with a "# network net-play-client" line it hosts
the game the first joins), and its "# expect client-..." lines are checked
at the second program's last report. The names listed in
"open-findings.txt" there are faults not fixed yet: they must fail (and the
run fails when one passes, so that its line is removed with the fix). A line
of it reads "<name> <kinds> <pattern> <what the fault is>": walk and random
given the file with --known take a finding of those kinds (an expression)
whose text ("<detail> in <state> after <actions>") the pattern matches as
that known fault ("-" matches nothing). Expectation lines, checked at the
script's last report:

  # expect exit <code>            the program's exit code (0 by default)
  # expect shown <regex>          a shown window whose "<class> <text>" matches
  # expect hidden <regex>         no shown window matches
  # expect all-drawn              no not-drawn finding
  # expect captions-fit           no wide-caption finding
  # expect no-overlap             no overlap finding
  # expect not-only-cursor        no only-cursor finding
  # expect changed                the last two reports differ
  # expect time-runs              the game's clock moved on between the last two
                                  reports
  # expect screenshots <n>        the run wrote exactly n screenshots
  # expect client-shown <regex>   (a lobby) the second program shows a window
                                  whose "<class> <text>" matches
  # expect client-exit <code>     (a lobby) the second program's exit code on
                                  SIGTERM (0 by default)
"""

import argparse
import os
import random
import re
import shutil
import signal
import socket
import subprocess
import sys
import time

import program_run

HEADER = "Tavrel Input Script 1"
SCREEN_WIDTH, SCREEN_HEIGHT = 640, 480
# The main menu has faded in by then.
MENU_SETTLED_STEP = 150
# Steps from an action to the report of the state it leads to: long enough
# for a screen's fade (about a second).
SETTLE_STEPS = 45
# A run's wall-clock budget: the start-up plus this many seconds a thousand
# steps (the sanitized program on a loaded machine).
START_SECONDS = 60
SECONDS_PER_THOUSAND_STEPS = 120
SANITIZER = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer")

# Keys a state is tried with: (name for the report, script lines at a step
# offset). Escape and Enter type their characters as the window would.
BASIC_KEYS = [("Escape", ["key-down Escape", "char 27", "key-up Escape"]),
              ("Return", ["key-down Return", "char 13", "key-up Return"])]
# The command table's default keys and the function keys of play.
COMMAND_KEY_NAMES = ["Space", "A", "Backspace", "X", "R", "C", "W", "V", "S", "Tab", "P", "G", "N", "H", "F", "K",
                     "D", "E", "T", "O", "M", "[", "]", "Left", "Right", "Up", "Down", "Keypad +", "Keypad -",
                     "Keypad *", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F9", "F10", "F11", "F12"]
FEW_KEY_NAMES = ["Space", "F1", "F10"]
# The command table's pause key: pressed once it pauses play, again it
# resumes.
PAUSE_KEY = ("Return", ["key-down Return", "char 13", "key-up Return"])
# Buttons that draw a picture and not their text (the text is their name).
PICTURE_BUTTONS = {"CHudImageButton"}


def key_lines(name):
    lines = ["key-down " + name]
    if len(name) == 1 and name.isalpha():
        lines.append("char %d" % ord(name.lower()))
    elif name == "Space":
        lines.append("char 32")
    lines.append("key-up " + name)
    return lines


def command_keys(which):
    names = COMMAND_KEY_NAMES if which == "all" else FEW_KEY_NAMES
    return BASIC_KEYS + [(name, key_lines(name)) for name in names]


class Window:
    """One line of the program's window tree."""

    LINE = re.compile(r"^window (\d+) (.+?) shown=(\d) enabled=(\d) drawn=(\d) modal=(\d) "
                      r"rect=(-?\d+),(-?\d+),(-?\d+),(-?\d+) clip=(-?\d+),(-?\d+),(-?\d+),(-?\d+) "
                      r"text-left=(-?\d+) text-width=(\d+) text=(.*)$")

    def __init__(self, match):
        self.depth = int(match.group(1))
        self.kind = match.group(2)
        self.shown, self.enabled, self.drawn, self.modal = (match.group(n) == "1" for n in range(3, 7))
        self.rect = tuple(int(match.group(n)) for n in range(7, 11))
        self.clip = tuple(int(match.group(n)) for n in range(11, 15))
        self.text_left = int(match.group(15))
        self.text_width = int(match.group(16))
        self.text = match.group(17)
        self.children = []

    def on_screen(self):
        left, top, right, bottom = self.clip
        return self.shown and right > left and bottom > top

    def width(self):
        return self.rect[2] - self.rect[0]

    def centre(self):
        left, top, right, bottom = self.clip
        return (left + right) // 2, (top + bottom) // 2

    def label(self):
        return "%s %r at %s" % (self.kind, self.text, ",".join(map(str, self.rect)))


GAME_LINE = re.compile(r"^game paused=(\d) time=([\d.]+) untaken-presses=(\d+) untaken-keys=(\d+) "
                       r"late-steps=(-?\d+)(?: mission-time=([\d.]+))?$")
# The script's steps are thirtieths of a second: a line that runs more than a
# second of game time after its step was held back by the program.
STEPS_PER_SECOND = 30


def parse_trees(path):
    """The reports of a window-tree file: {step: [windows]} (an empty list
    where the program had no window tree) and {step: (paused, game time,
    presses and keys no window took so far, the most steps a line of the
    script came late so far, the mission time it shows)}."""
    trees, games = {}, {}
    if not os.path.exists(path):
        return trees, games
    step, windows, stack = None, None, []
    for raw in open(path, encoding="latin-1"):
        line = raw.rstrip("\n")
        if line.startswith("step "):
            step, windows, stack = int(line.split()[1]), [], []
            trees[step] = windows
            continue
        game = GAME_LINE.match(line)
        if game is not None and step is not None:
            games[step] = (game.group(1) == "1", float(game.group(2)), int(game.group(3)), int(game.group(4)),
                           int(game.group(5)), float(game.group(6) or 0))
            continue
        match = Window.LINE.match(line)
        if match is None or windows is None:
            continue
        window = Window(match)
        del stack[window.depth:]
        if stack:
            stack[-1].children.append(window)
        stack.append(window)
        windows.append(window)
    return trees, games


def is_control(window):
    """What a player can press: a shown, enabled window on the screen with no
    shown child on the screen, smaller than the screen."""
    if not window.on_screen() or not window.enabled or window.depth == 0 or "StaticText" in window.kind:
        return False
    if any(child.on_screen() for child in window.children):
        return False
    left, top, right, bottom = window.clip
    return (right - left) * (bottom - top) < SCREEN_WIDTH * SCREEN_HEIGHT // 2


def controls(windows):
    """The controls a press can reach: those of the frontmost modal window
    when one is open (the windows behind it get no input)."""
    reachable = windows
    modal = next((window for window in windows if window.depth == 1 and window.modal and window.on_screen()), None)
    if modal is not None:
        reachable = [modal] + subtree(modal)
    return [window for window in reachable if is_control(window) and
            all(ancestor.enabled for ancestor in ancestors(windows, window))]


def subtree(window):
    found = []
    for child in window.children:
        found += [child] + subtree(child)
    return found


def ancestors(windows, window):
    index = windows.index(window)
    found, depth = [], window.depth
    for other in reversed(windows[:index]):
        if other.depth < depth:
            found.append(other)
            depth = other.depth
    return found


def signature(windows):
    """A state: the kinds of the shown windows on the screen, with the
    captions of the controls (texts that change by themselves, as numbers,
    left out)."""
    parts = []
    for window in windows:
        if window.on_screen():
            caption = window.text if "Button" in window.kind and not re.search(r"\d", window.text) else ""
            parts.append("%d:%s:%s" % (window.depth, window.kind, caption))
    # Windows come to the front as they are clicked: the order is no state.
    return "|".join(sorted(parts)) if parts else "(nothing)"


def describe_state(windows):
    top = sorted(window.kind for window in windows if window.depth == 1 and window.on_screen())
    return " + ".join(top) if top else "(no window)"


def is_leaf_control(window):
    """A control a player sees, enabled or not: shown on the screen below a
    screen window, with nothing shown inside it, smaller than the screen."""
    if not window.on_screen() or window.depth < 2 or any(child.on_screen() for child in window.children):
        return False
    left, top, right, bottom = window.clip
    return (right - left) * (bottom - top) < SCREEN_WIDTH * SCREEN_HEIGHT // 2


def overlapping_controls(window):
    """The pairs of the window's controls that cover each other."""
    leaves = [child for child in window.children if is_leaf_control(child)]
    pairs = []
    for index, first in enumerate(leaves):
        for second in leaves[index + 1:]:
            a, b = first.clip, second.clip
            if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
                pairs.append((first, second))
    return pairs


def state_findings(windows):
    """The findings one report shows by itself."""
    findings = []
    if not any(window.on_screen() for window in windows if window.depth > 0):
        findings.append(("only-cursor", "no window is on the screen, only the pointer"))
    for window in windows:
        placed = [child for child in window.children if child.shown and child.rect[2] > child.rect[0]]
        outside = [child for child in placed if not child.on_screen() and not child.drawn]
        if window.depth == 1 and window.on_screen() and placed and len(outside) == len(placed):
            findings.append(("not-drawn", "%s shows none of its %d windows: all are placed outside it (%s first)" %
                             (window.label(), len(placed), placed[0].label())))
        elif window.on_screen() and window.clip == window.rect:
            # A window cut by the screen's edge may be sliding away with
            # what it holds.
            findings += [("not-drawn", "%s is placed outside %s, which holds it" % (child.label(), window.label()))
                         for child in outside]
        if window.on_screen() and not window.drawn:
            findings.append(("not-drawn", "%s is shown but was never drawn" % window.label()))
        captioned = "Button" in window.kind and window.kind not in PICTURE_BUTTONS
        if window.on_screen() and captioned and window.width() > 0 and (
                window.text_left < 0 or window.text_left + window.text_width > window.width()):
            findings.append(("wide-caption", "%s: the caption (%d pixels from %d) leaves the control (%d wide)" %
                             (window.label(), window.text_width, window.text_left, window.width())))
        findings += [("overlap", "%s %r and %s %r cover each other at %s and %s" %
                      (first.kind, first.text, second.kind, second.text, ",".join(map(str, first.rect)),
                       ",".join(map(str, second.rect))))
                     for first, second in overlapping_controls(window)]
    return findings


class RunResult:
    def __init__(self, exit_code, output, reports, seconds, stuck, shots, client=None):
        self.trees, self.games = reports
        self.exit_code, self.output, self.seconds, self.stuck, self.shots = exit_code, output, seconds, stuck, shots
        # The second program of a lobby: (exit code, output, reports), or None.
        self.client = client

    def client_last_tree(self):
        trees = self.client[2][0] if self.client else {}
        return trees[max(trees)] if trees else None

    def last_tree(self):
        return self.trees[max(self.trees)] if self.trees else None

    def untaken_presses(self):
        """The presses no window took while one was open, by the last report."""
        return self.games[max(self.games)][2] if self.games else 0

    def untaken_keys(self):
        """The keys no window took and no command read while a window was
        open, by the last report."""
        return self.games[max(self.games)][3] if self.games else 0

    def late_steps(self):
        return max(game[4] for game in self.games.values()) if self.games else 0

    def run_findings(self, expected_exit=0):
        findings = []
        if self.stuck:
            findings.append(("stuck", "the script's steps did not run within %.0f s" % self.seconds))
        elif self.exit_code != expected_exit:
            findings.append(("exit", "exit code %s, expected %d" % (self.exit_code, expected_exit)))
        if self.late_steps() > STEPS_PER_SECOND:
            findings.append(("stuck", "a line of the script ran %.1f s of game time after its step" %
                             (self.late_steps() / float(STEPS_PER_SECOND))))
        findings += sanitizer_findings(self.output)
        if self.client is not None:
            findings += [(kind, "the second program: " + detail) for kind, detail in sanitizer_findings(self.client[1])]
        tree = self.last_tree()
        if tree and question_open(tree) and not self.stuck and self.exit_code not in (expected_exit, None):
            findings = [finding for finding in findings if finding[0] != "exit"]
            findings.append(("question-close", "the window closed with %s open ended the program with exit code %s" %
                             (question_open(tree).label(), self.exit_code)))
        return findings

    def clock_runs(self):
        """Whether play went on between the last two reports: the game's
        clock, or on a network client (whose own clock stands) the mission
        time the host sent."""
        steps = sorted(self.games)[-2:]
        if len(steps) < 2:
            return False
        first, last = (self.games[step] for step in steps)
        return last[1] > first[1] or last[5] > first[5]

    def pause_findings(self):
        """After the pause key twice and two reports: the game's clock must
        run between them."""
        if len(self.games) >= 2 and not self.clock_runs():
            return [("pause", "the pause key pressed twice left the game paused (its clock stands at %.2f s)" %
                     self.games[max(self.games)][1])]
        return []


def sanitizer_findings(output):
    report = SANITIZER.search(output)
    if not report:
        return []
    line_end = output.find("\n", report.start())
    summary = re.search(r"^SUMMARY: .*$", output, re.MULTILINE)
    return [("sanitizer", output[report.start():line_end if line_end >= 0 else None] +
             ("\n" + summary.group(0) if summary else ""))]


def question_open(windows):
    """The question in front (a modal window on the screen); None without
    one."""
    return next((window for window in windows if window.depth == 1 and window.modal and window.on_screen()), None)


# The windows of a menu or a screen over play (the in-game menu, the
# settings, the save and load screens, the key configuration): with one open
# the game is paused by it and takes no command keys.
MENU_KIND = re.compile(r"(Menu|Screen|Dialog|MenuWindow)$")


def in_play(windows):
    """Play's bars are shown and no question, menu or screen stands in front
    of them."""
    return (any(window.kind == "CButtonBox" and window.on_screen() for window in windows) and
            not question_open(windows) and
            not any(window.depth == 1 and window.on_screen() and MENU_KIND.search(window.kind) for window in windows))


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


# A second program for the network lobby, as in tests/program/net-game: the
# network screen, the name "Bea", Refresh once the host's lobby is there
# (the file host-in-lobby), the game chosen once the list shows it (a probe
# the loaded host answers too late finds nothing, and the screen's next look
# finds it) and joined; in the lobby it draws
# the host's name "Ada", reports and takes a screenshot, which lets the host
# go on, and it stays there until it is stopped.
CLIENT_TO_LOBBY = ["130 move 348 267", "160 button-down 0 348 267", "165 button-up 0 348 267", "230 move 210 350",
                   "260 button-down 0 210 350", "265 button-up 0 210 350", "270 char 66", "271 char 101",
                   "272 char 97", "280 move 490 164", "290 wait-file host-in-lobby",
                   "320 button-down 0 490 164", "325 button-up 0 490 164", "326 wait-text Ada's Game",
                   "330 move 200 97",
                   "360 button-down 0 200 97", "365 button-up 0 200 97", "370 move 490 92",
                   "400 button-down 0 490 92", "405 button-up 0 490 92", "600 wait-text Ada",
                   "640 key-down F8", "641 key-up F8"]
LOBBY_CLIENT_LINES = CLIENT_TO_LOBBY[:-2] + ["630 report-windows"] + CLIENT_TO_LOBBY[-2:] + [
    "650 wait-file never-comes"]
# The host to its lobby with the second program in it (its name "Bea"
# drawn).
HOST_TO_LOBBY = ["130 move 348 267", "160 button-down 0 348 267", "165 button-up 0 348 267", "230 move 210 350",
                 "260 button-down 0 210 350", "265 button-up 0 210 350", "270 char 65", "271 char 100", "272 char 97",
                 "280 move 490 128", "310 button-down 0 490 128", "315 button-up 0 490 128", "400 key-down F8",
                 "401 key-up F8", "410 wait-file client-in-lobby", "420 wait-text Bea"]
# Both programs on to play, as in tests/program/net-game: the host chooses
# Mission 01 and starts it; the client ends its briefing first, then the
# host; the host's team is Mara Voss and Dekan Roe (the roster's first
# member, then the Security tab's), and Continue once the client's team
# selection is open; each side's screenshot lets the other go on.
HOST_TO_PLAY = HOST_TO_LOBBY + [
    "450 move 300 59", "480 button-down 0 300 59", "485 button-up 0 300 59", "490 move 450 462",
    "520 button-down 0 450 462", "525 button-up 0 450 462", "1400 key-down F8", "1401 key-up F8",
    "1410 wait-file client-ended-briefing", "1420 move 547 449", "1450 button-down 0 547 449",
    "1455 button-up 0 547 449", "1700 key-down F8", "1701 key-up F8", "1710 move 421 105",
    "1740 button-down 0 421 105", "1741 button-up 0 421 105", "1746 double-click 0 421 105",
    "1747 button-up 0 421 105", "1750 move 606 200", "1755 button-down 0 606 200", "1760 button-up 0 606 200",
    "1762 move 421 105", "1765 button-down 0 421 105", "1766 button-up 0 421 105", "1771 double-click 0 421 105",
    "1772 button-up 0 421 105", "1795 move 584 462", "1797 wait-file client-in-team-selection",
    "1800 button-down 0 584 462", "1805 button-up 0 584 462", "2300 key-down F8", "2301 key-up F8",
    "2310 wait-file client-in-play"]
CLIENT_TO_PLAY = CLIENT_TO_LOBBY + [
    "650 wait-file host-in-briefing", "660 move 547 449", "690 button-down 0 547 449", "695 button-up 0 547 449",
    "700 wait-text Ready", "710 key-down F8", "711 key-up F8", "720 wait-file host-in-team-selection",
    "800 key-down F8", "801 key-up F8", "810 wait-file host-in-play", "900 key-down F8", "901 key-up F8"]
# Which side waits for which file until the other side's screenshot of that
# number is there.
LOBBY_GATES = [("client", "host-in-lobby", "host", 0), ("host", "client-in-lobby", "client", 0)]
PLAY_GATES = LOBBY_GATES + [("client", "host-in-briefing", "host", 1), ("host", "client-ended-briefing", "client", 1),
                            ("client", "host-in-team-selection", "host", 2),
                            ("host", "client-in-team-selection", "client", 2), ("client", "host-in-play", "host", 3),
                            ("host", "client-in-play", "client", 3)]
# The starts that are a network game of two programs: the side the explored
# program plays, the other program's lines (it stays where they lead until
# it is stopped) and the gates.
NETWORK_STARTS = {
    "lobby": ("host", LOBBY_CLIENT_LINES, LOBBY_GATES),
    "net-play": ("host", CLIENT_TO_PLAY + ["910 wait-file never-comes"], PLAY_GATES),
    "net-play-client": ("client", HOST_TO_PLAY + ["2320 wait-file never-comes"], PLAY_GATES),
}


class Game:
    """The program in a run folder of its own, played from scripts; for the
    network lobby a second program in a folder beside it joins the game the
    first creates, both on 127.0.0.1."""

    def __init__(self, program, data, folder):
        self.folder = folder
        self.data = data
        self.program = program_run.prepare_folder(folder, os.path.abspath(program), data)
        self.client_folder = folder + "-client"
        self.client_program = None
        self.runs = 0

    @staticmethod
    def clean(folder, program):
        for name in os.listdir(folder):
            path = os.path.join(folder, name)
            if name in ("Data", os.path.basename(program)):
                continue
            if os.path.isdir(path):
                shutil.rmtree(path, ignore_errors=True)
            else:
                os.remove(path)

    @staticmethod
    def start(program, folder, lines, tree_path=None):
        script = os.path.join(folder, "explore.input")
        with open(script, "w") as out:
            out.write(HEADER + "\n" + "\n".join(lines) + "\n")
        env = program_run.headless_environment(script)
        if tree_path:
            env["TAVREL_WINDOW_TREE"] = tree_path
        # Into a file: a pipe nobody reads while the run goes on could fill.
        output = open(os.path.join(folder, "output.txt"), "wb")
        return subprocess.Popen([program], env=env, cwd=folder, stdout=output, stderr=subprocess.STDOUT), output

    def start_client(self, port, lines):
        if self.client_program is None:
            self.client_program = program_run.prepare_folder(self.client_folder, self.program, self.data)
        self.clean(self.client_folder, self.client_program)
        write_network_settings(self.client_folder, port)
        return self.start(self.client_program, self.client_folder, lines, self.client_tree_path())

    def client_tree_path(self):
        return os.path.join(self.client_folder, "window-tree.txt")

    def play(self, script, terminate_at_report=False):
        network = NETWORK_STARTS.get(script.start)
        if network is None:
            return self.run(script.lines(), terminate_at_report)
        side, other_lines, gates = network
        return self.run(script.lines(), terminate_at_report, client_lines=other_lines, gates=gates, side=side)

    def run(self, lines, terminate_at_report=False, client_lines=None, gates=LOBBY_GATES, side="host"):
        """Plays the script's lines (each "<step> <event> ..."); with
        terminate_at_report the program gets SIGTERM once its first report is
        written; with client lines a second program plays them in the same
        network game, the explored program playing the side named (the host
        creates the game, the client joins it), each waiting at the gates
        for the other."""
        lobby = client_lines is not None
        folders = {side: self.folder, ("client" if side == "host" else "host"): self.client_folder}
        self.clean(self.folder, self.program)
        self.runs += 1
        tree_path = os.path.join(self.folder, "window-tree.txt")
        last = max([int(line.split()[0]) for line in lines if line[:1].isdigit()] or [0])
        budget = START_SECONDS + SECONDS_PER_THOUSAND_STEPS * last / 1000.0
        client = None
        if lobby:
            port = free_udp_port()
            write_network_settings(self.folder, port)
            client = self.start_client(port, client_lines)
        started = time.monotonic()
        process, output_file = self.start(self.program, self.folder, lines, tree_path)
        stuck, signalled = False, False
        try:
            while process.poll() is None:
                if time.monotonic() - started > budget:
                    stuck = True
                    process.kill()
                    process.wait()
                    break
                if terminate_at_report and not signalled and os.path.exists(tree_path):
                    time.sleep(0.2)
                    process.send_signal(signal.SIGTERM)
                    signalled = True
                if client is not None:
                    open_gates(gates, folders)
                time.sleep(0.05)
        finally:
            output_file.close()
            client_exit = stop(*client) if client is not None else None
        output = open(os.path.join(self.folder, "output.txt"), "rb").read().decode("latin-1")
        shots = sorted(name for name in os.listdir(self.folder) if program_run.SCREEN_SHOT.match(name))
        client_side = None
        if client is not None:
            client_output = open(os.path.join(self.client_folder, "output.txt"), "rb").read().decode("latin-1")
            client_side = (client_exit, client_output, parse_trees(self.client_tree_path()))
        return RunResult(process.returncode, output, parse_trees(tree_path), time.monotonic() - started, stuck,
                         shots, client_side)


def write_network_settings(folder, port):
    """Settings that keep the network game on this machine."""
    with open(os.path.join(folder, "Tavrel.CFG"), "w", newline="") as settings:
        settings.write("[Net Game]\r\nDiscovery Address=127.0.0.1\r\nDiscovery Port=%d\r\n"
                       "Listen Address=127.0.0.1\r\nGame Port=0\r\n" % port)


def open_gates(gates, folders):
    """Each gate's file once the other side has taken the screenshot of its
    number."""
    for waiting, name, other, number in gates:
        seen = os.path.join(folders[other], "Screen Shot %02d.TGA" % number)
        gate = os.path.join(folders[waiting], name)
        if os.path.exists(seen) and not os.path.exists(gate):
            open(gate, "w").close()


def stop(process, output_file):
    """SIGTERM, then the exit code (None when it had to be killed)."""
    killed = False
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            killed = True
    output_file.close()
    return None if killed else process.returncode


# Where a walk or a random game starts: the lines that lead there from the
# program's start, and the first step after them at which the state has
# settled. "briefing": Start New Game, Start Game. "play": then End
# Briefing, the roster's first member (a double click on her portrait),
# Continue, on the relay. "in-game-menu": then Escape in play.
TO_BRIEFING = ["160 move 348 203", "162 button-down 0 348 203", "163 button-up 0 348 203", "190 move 320 309",
               "192 button-down 0 320 309", "193 button-up 0 320 309"]
TO_PLAY = TO_BRIEFING + ["310 move 547 449", "312 button-down 0 547 449", "313 button-up 0 547 449",
                         "390 move 421 105", "392 button-down 0 421 105", "393 button-up 0 421 105",
                         "398 double-click 0 421 105", "399 button-up 0 421 105", "420 move 584 462",
                         "422 button-down 0 584 462", "423 button-up 0 584 462"]
STARTS = {
    "main-menu": ([], MENU_SETTLED_STEP),
    "briefing": (TO_BRIEFING, 290),
    "play": (TO_PLAY, 700),
    "in-game-menu": (TO_PLAY + ["710 key-down Escape", "711 char 27", "712 key-up Escape"], 750),
    # The host of a network game (as in tests/program/net-game): the network
    # screen, the name "Ada", Create; its lobby, and the second program in it
    # (its name "Bea" drawn).
    "lobby": (HOST_TO_LOBBY, 440),
    # A network game in play on the relay: the host with the client in play
    # ("net-play"), or the client with the host in play ("net-play-client").
    "net-play": (HOST_TO_PLAY, 2340),
    "net-play-client": (CLIENT_TO_PLAY, 940),
}


class Script:
    """Actions laid out on the steps after a start: each action's lines,
    then room for the state to settle."""

    def __init__(self, start="main-menu", actions=()):
        self.start = start
        self.actions = list(actions)

    def then(self, action):
        return Script(self.start, self.actions + [action])

    def lines(self, report=True):
        prefix, step = STARTS[self.start]
        lines = list(prefix)
        for action in self.actions:
            for offset, line in action_lines(action):
                lines.append("%d %s" % (step + offset, line))
            step += SETTLE_STEPS
        if report:
            lines.append("%d report-windows" % step)
        return lines

    def describe(self):
        steps = [action_name(action) for action in self.actions]
        return " / ".join(["(%s)" % self.start] + steps)


def action_lines(action):
    """The action's lines as (step offset, line): the pointer comes to a
    control a few steps before the press, and a press is held three steps
    (a press in play held longer starts a drag)."""
    kind = action[0]
    if kind == "click":
        _, x, y, _ = action
        return [(0, "move %d %d" % (x, y)), (3, "button-down 0 %d %d" % (x, y)), (6, "button-up 0 %d %d" % (x, y))]
    if kind == "drag":
        _, x, y, x2, y2 = action
        return [(0, "move %d %d" % (x, y)), (3, "button-down 0 %d %d" % (x, y)),
                (8, "move %d %d" % ((x + x2) // 2, (y + y2) // 2)), (13, "move %d %d" % (x2, y2)),
                (16, "button-up 0 %d %d" % (x2, y2))]
    if kind == "key":
        return [(offset, line) for offset, line in enumerate(action[2])]
    if kind == "report":
        return [(0, "report-windows")]
    raise ValueError(action)


def action_name(action):
    if action[0] == "click":
        return "click %s (%d,%d)" % (action[3], action[1], action[2])
    if action[0] == "drag":
        return "drag (%d,%d)-(%d,%d)" % action[1:]
    if action[0] == "key":
        return "key " + action[1]
    return action[0]


def click_action(window):
    x, y = window.centre()
    return ("click", x, y, "%s %r" % (window.kind, window.text))


def read_open_findings(path):
    """The lines of open-findings.txt: (name, kind, pattern); the rest of a
    line says what the fault is."""
    found = []
    if path and os.path.exists(path):
        for raw in open(path, encoding="latin-1"):
            words = raw.split()
            if words and not words[0].startswith("#"):
                if len(words) < 3:
                    raise ValueError("open-findings.txt: %r is no <name> <kind> <pattern> line" % raw.strip())
                kinds = re.compile("(?!)" if words[1] == "-" else "(?:%s)$" % words[1])
                found.append((words[0], kinds, re.compile("(?!)" if words[2] == "-" else words[2])))
    return found


class Findings:
    """What a run found, each once; those that match an open finding (a fault
    known and kept as a failing regression) are told apart and do not fail
    the run."""

    def __init__(self, known=()):
        self.items = []
        self.known = list(known)
        self.known_seen = set()

    def add(self, kind, detail, script, state):
        # A window's fault is one finding wherever the window is met.
        key = (kind, detail.split(" at ")[0]) if kind in ("not-drawn", "wide-caption", "untaken-press", "overlap",
                                                          "untaken-key") else (
            kind, detail, state)
        if any(existing[0] == key for existing in self.items) or key in self.known_seen:
            return
        text = "%s in %s after %s" % (detail, state, script.describe())
        open_name = next((name for name, kinds, pattern in self.known
                          if kinds.match(kind) and pattern.search(text)), None)
        if open_name is not None:
            self.known_seen.add(key)
            print("known (%s) %s in %s after %s: %s" % (open_name, kind, state, script.describe(),
                                                        detail.splitlines()[0] if detail else ""), flush=True)
            return
        self.items.append((key, kind, detail, script))
        print("FINDING %s in %s after %s:\n  %s" % (kind, state, script.describe(), detail.replace("\n", "\n  ")),
              flush=True)

    def __len__(self):
        return len(self.items)


def check_run(findings, result, script, state):
    for kind, detail in result.run_findings():
        findings.add(kind, detail, script, state)
    tree = result.last_tree()
    if tree is not None and tree:
        for kind, detail in state_findings(tree):
            findings.add(kind, detail, script, state)


def walk(game, starts, keys, breadth, sigterm, known):
    """Breadth first from each start, as many actions deep as it says; every
    state met once."""
    findings = Findings(known)
    seen = {}
    for start, depth in starts:
        if walk_from(game, Script(start), depth, keys, breadth, sigterm, findings, seen) != 0:
            return 1
    print("explored %d states in %d runs; %d findings" % (len(seen), game.runs, len(findings)))
    return 1 if findings else 0


def walk_from(game, start, depth, keys, breadth, sigterm, findings, seen):
    result = game.play(start)
    tree = result.last_tree()
    if not tree:
        print("the program wrote no window tree after %s: exit %s\n%s" % (start.describe(), result.exit_code,
                                                                          result.output[-3000:]))
        return 1
    seen.setdefault(signature(tree), start)
    queue = [(start, tree, 0, (result.untaken_presses(), result.untaken_keys()))]
    check_run(findings, result, start, describe_state(tree))
    while queue:
        script, tree, level, untaken = queue.pop(0)
        state = describe_state(tree)
        state_controls = controls(tree)
        print("STATE %s after %s: %d controls" % (state, script.describe(), len(state_controls)), flush=True)
        for window in state_controls:
            print("  control %s" % window.label(), flush=True)
        if sigterm:
            stopped = game.play(script, terminate_at_report=True)
            for kind, detail in stopped.run_findings():
                findings.add(kind, "on SIGTERM: " + detail, script, state)
        if in_play(tree):
            probe = pause_probe(script)
            paused = game.play(probe)
            check_run(findings, paused, probe, state)
            for kind, detail in paused.pause_findings():
                findings.add(kind, detail, probe, state)
        if level >= depth:
            continue
        actions = [click_action(window) for window in state_controls[:breadth]] + [("key", name, lines)
                                                                                    for name, lines in keys]
        leads_elsewhere = False
        own = signature(tree)
        for action in actions:
            following = script.then(action)
            result = game.play(following)
            after = result.last_tree()
            check_run(findings, result, following, state)
            if action[0] == "click" and result.untaken_presses() > untaken[0]:
                findings.add("untaken-press", "the press on %s was taken by no window" % action[3], following, state)
            if action[0] == "key" and result.untaken_keys() > untaken[1] and answers_key(tree, action[1]):
                findings.add("untaken-key", "the key %s at %s was taken by no window and read by no command" %
                             (action[1], state), following, state)
            if not after:
                # The program ended by the action (a quit): another state.
                leads_elsewhere = leads_elsewhere or not result.stuck
                continue
            key = signature(after)
            if key != own:
                leads_elsewhere = True
            if key not in seen:
                seen[key] = following
                print("  %s -> %s" % (action_name(action), describe_state(after)), flush=True)
                queue.append((following, after, level + 1, (result.untaken_presses(), result.untaken_keys())))
        if not leads_elsewhere:
            findings.add("dead-end", "no control and no key leads elsewhere", script, state)
    return 0


def pause_probe(script):
    """The pause key twice, a report, and the script's own report a moment
    later: the game's clock must run between the two."""
    key = ("key",) + PAUSE_KEY
    return script.then(key).then(key).then(("report",))


def answers_key(windows, name):
    """Whether the state should answer the key: Escape everywhere (every
    screen and question has a way back), Enter and the command keys in play
    (the play's bars shown, no window in front of them). A menu may let a
    letter pass, and Enter where it has no default button."""
    if name == "Escape":
        return True
    return in_play(windows)


def random_action(generator, tree, keys):
    choice = generator.random()
    targets = controls(tree) if tree else []
    if choice < 0.5 and targets:
        return click_action(generator.choice(targets))
    if choice < 0.65:
        x, y = generator.randrange(SCREEN_WIDTH), generator.randrange(SCREEN_HEIGHT)
        return ("click", x, y, "anywhere")
    if choice < 0.75:
        return ("drag", generator.randrange(SCREEN_WIDTH), generator.randrange(SCREEN_HEIGHT),
                generator.randrange(SCREEN_WIDTH), generator.randrange(SCREEN_HEIGHT))
    name, lines = generator.choice(keys)
    return ("key", name, lines)


def keep(folder, name, script, kind, detail):
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".input")
    with open(path, "w") as out:
        out.write(HEADER + "\n# Found by the explorer: %s\n# %s\n" % (kind, detail.splitlines()[0] if detail else ""))
        if script.start in NETWORK_STARTS:
            out.write("# network %s\n" % script.start)
        out.write("# expect %s\n" % {"not-drawn": "all-drawn", "wide-caption": "captions-fit",
                                     "only-cursor": "not-only-cursor", "overlap": "no-overlap",
                                     "pause": "time-runs"}.get(kind, "exit 0"))
        out.write("\n".join(script.lines()) + "\n")
    if script.start in NETWORK_STARTS:
        side, other_lines, _ = NETWORK_STARTS[script.start]
        with open(os.path.join(folder, name + ".client"), "w") as out:
            out.write(HEADER + "\n# The second program of the network game (%s), the other side.\n" % script.start)
            out.write("\n".join(other_lines) + "\n")
    print("kept as " + path)


def random_play(game, seed, actions, seconds, keys, keep_folder, chunk, known):
    """Random actions, a chunk of them a run (each run replays the actions so
    far); a run the game ended itself starts the next from the main menu."""
    generator = random.Random(seed)
    started = time.monotonic()
    # A network game in play takes two programs some thirty seconds to
    # reach: the walk goes there, the random play not.
    starts = sorted(name for name in STARTS if not name.startswith("net-play"))
    script, tree, done = Script(generator.choice(starts)), None, 0
    findings = Findings(known)
    while done < actions and (seconds is None or time.monotonic() - started < seconds):
        step_actions = [random_action(generator, tree, keys) for _ in range(min(chunk, actions - done))]
        following = Script(script.start, script.actions + step_actions)
        result = game.play(following)
        done += len(step_actions)
        after = result.last_tree()
        state = describe_state(after) if after else "(ended)"
        before = len(findings)
        check_run(findings, result, following, state)
        print("%d actions: %s" % (done, state), flush=True)
        if len(findings) > before:
            kind, detail = findings.items[-1][1], findings.items[-1][2]
            if keep_folder:
                keep(keep_folder, "random-%d-%d" % (seed, done), following, kind, detail)
            script, tree = Script(generator.choice(starts)), None
        elif not after or result.exit_code != 0 and not result.stuck:
            script, tree = Script(generator.choice(starts)), None
        else:
            script, tree = following, after
    print("random play of seed %d: %d actions in %d runs, %d findings" % (seed, done, game.runs, len(findings)))
    return 1 if findings else 0


EXPECT = re.compile(r"^#\s*expect\s+(\S+)\s*(.*)$")


def expectations_of(path):
    return [(match.group(1), match.group(2).strip()) for match in
            (EXPECT.match(line.strip()) for line in open(path, encoding="latin-1")) if match]


def check_expectations(result, expectations):
    failures = []
    expected_exit = 0
    for word, rest in expectations:
        if word == "exit":
            expected_exit = int(rest)
    if result.client is not None and not any(word == "client-exit" for word, _ in expectations):
        failures += check_client(result, "client-exit", "0")
    failures += ["%s: %s" % (kind, detail) for kind, detail in result.run_findings(expected_exit)]
    tree = result.last_tree()
    own = state_findings(tree) if tree else [("only-cursor", "no report was written")]
    steps = sorted(result.trees)
    for word, rest in expectations:
        if word in ("shown", "hidden"):
            pattern = re.compile(rest)
            matches = [window for window in (tree or []) if window.on_screen() and
                       pattern.search("%s %s" % (window.kind, window.text))]
            if word == "shown" and not matches:
                failures.append("no shown window matches %r (shown: %s)" % (rest, describe_state(tree or [])))
            if word == "hidden" and matches:
                failures.append("%s is shown" % matches[0].label())
        elif word in ("all-drawn", "captions-fit", "not-only-cursor", "no-overlap"):
            kind = {"all-drawn": "not-drawn", "captions-fit": "wide-caption", "not-only-cursor": "only-cursor",
                    "no-overlap": "overlap"}[word]
            failures += ["%s: %s" % (kind, detail) for found, detail in own if found == kind]
        elif word == "changed":
            if len(steps) < 2 or signature(result.trees[steps[-1]]) == signature(result.trees[steps[-2]]):
                failures.append("the last two reports show the same state (%s)" % describe_state(tree or []))
        elif word == "time-runs":
            if not result.clock_runs():
                times = [result.games[step][1] for step in sorted(result.games)[-2:]]
                failures.append("the game's clock stands between the last two reports: %s" % times)
        elif word == "screenshots":
            if len(result.shots) != int(rest):
                failures.append("%d screenshots %s, expected %s" % (len(result.shots), result.shots, rest))
        elif word in ("client-shown", "client-exit"):
            failures += check_client(result, word, rest)
        elif word != "exit":
            failures.append("unknown expectation %r" % word)
    return failures


def script_lines(path):
    """An input script's event lines, without its header and comments."""
    lines = [line.rstrip("\n") for line in open(path, encoding="latin-1")][1:]
    return [line for line in lines if line.strip() and not line.lstrip().startswith("#")]


def network_start_of(path):
    """The network start a kept script of two programs comes from (its
    "# network <start>" line; the lobby without one)."""
    for line in open(path, encoding="latin-1"):
        words = line.split()
        if words[:2] == ["#", "network"] and len(words) == 3 and words[2] in NETWORK_STARTS:
            return words[2]
    return "lobby"


def check_client(result, word, rest):
    """A lobby's expectation of its second program."""
    if result.client is None:
        return ["%s: the script has no second program (no .client file beside it)" % word]
    exit_code, _, _ = result.client
    if word == "client-exit":
        return [] if exit_code == int(rest) else ["the second program's exit code %s, expected %s" % (exit_code, rest)]
    tree = result.client_last_tree()
    pattern = re.compile(rest)
    if tree and any(window.on_screen() and pattern.search("%s %s" % (window.kind, window.text)) for window in tree):
        return []
    return ["the second program shows no window matching %r (shown: %s)" % (rest, describe_state(tree or []))]


def open_findings(folder):
    return set(name for name, _, _ in read_open_findings(os.path.join(folder, "open-findings.txt")))


def replay(game, folder, only):
    if not os.path.isdir(folder):
        print("no folder of regressions: %s" % folder)
        return 1
    expected_to_fail = open_findings(folder)
    names = sorted(name[:-len(".input")] for name in os.listdir(folder) if name.endswith(".input"))
    if only:
        names = [name for name in names if re.search(only, name)]
    unexpected = []
    for name in names:
        path = os.path.join(folder, name + ".input")
        client = os.path.join(folder, name + ".client")
        network = NETWORK_STARTS[network_start_of(path)]
        result = game.run(script_lines(path), client_lines=script_lines(client) if os.path.exists(client) else None,
                          gates=network[2], side=network[0])
        failures = check_expectations(result, expectations_of(path))
        open_fault = name in expected_to_fail
        verdict = ("fails as expected (open finding)" if open_fault else "FAILED") if failures else (
            "PASSED, but is listed as open: remove its line from open-findings.txt" if open_fault else "passed")
        print("%s: %s (%.1f s)" % (name, verdict, result.seconds), flush=True)
        for failure in failures:
            print("  " + failure.replace("\n", "\n  "))
        if bool(failures) != open_fault:
            unexpected.append(name)
            if failures:
                print(result.output[-2000:])
    missing = sorted(expected_to_fail - set(os.path.splitext(name)[0] for name in os.listdir(folder)))
    for name in missing:
        print("open-findings.txt names %s, which has no script" % name)
    print("%d regressions replayed, %d not as expected" % (len(names), len(unexpected) + len(missing)))
    return 1 if unexpected or missing else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("mode", choices=("walk", "random", "replay"))
    parser.add_argument("--program", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--run", help="the run folder (default: explore-<mode> beside the program)")
    parser.add_argument("--start", action="append", metavar="START:DEPTH",
                        help="walk: where to start (%s) and how many actions deep; main-menu:1 by default, "
                             "may be given again" % ", ".join(sorted(STARTS)))
    parser.add_argument("--breadth", type=int, default=12, help="walk: controls clicked per state")
    parser.add_argument("--keys", choices=("few", "all"), default="few")
    parser.add_argument("--no-sigterm", action="store_true", help="walk: skip the SIGTERM run of each state")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--actions", type=int, default=24, help="random: how many actions")
    parser.add_argument("--chunk", type=int, default=4, help="random: actions added per run")
    parser.add_argument("--seconds", type=float, help="random: stop starting runs after this long")
    parser.add_argument("--keep", help="random: the folder to keep findings in as input scripts")
    parser.add_argument("--regressions", help="replay: the folder of kept scripts")
    parser.add_argument("--only", help="replay: only the names matching this expression")
    parser.add_argument("--known", help="walk, random: open-findings.txt, whose faults do not fail the run")
    args = parser.parse_args()
    if args.mode == "replay" and not args.regressions:
        parser.error("replay wants --regressions, the folder of kept scripts")
    folder = args.run or os.path.join(os.path.dirname(os.path.abspath(args.program)), "explore-" + args.mode)
    game = Game(args.program, args.data, folder)
    if args.mode == "walk":
        starts = []
        for start in args.start or ["main-menu:1"]:
            name, _, depth = start.partition(":")
            if name not in STARTS or not depth.isdigit():
                parser.error("--start wants one of %s, a colon and a depth: %r" % (", ".join(sorted(STARTS)), start))
            starts.append((name, int(depth)))
        code = walk(game, starts, command_keys(args.keys), args.breadth, not args.no_sigterm,
                    read_open_findings(args.known))
    elif args.mode == "random":
        actions = args.actions if args.seconds is None else 10 ** 9
        code = random_play(game, args.seed, actions, args.seconds, command_keys("all"), args.keep, args.chunk,
                           read_open_findings(args.known))
    else:
        code = replay(game, args.regressions, args.only)
    if code == 0:
        shutil.rmtree(folder, ignore_errors=True)
    else:
        print("the run folder is kept: " + folder)
    return code


if __name__ == "__main__":
    sys.exit(main())
