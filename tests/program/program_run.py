"""What the program-run scripts share: a run folder of its own for the game
program, the headless environment that replays an input script, its
settings file read back, and its screenshots checked against the golden
ones."""

import argparse
import os
import re
import shutil

SCREEN_SHOT = re.compile(r"^Screen Shot \d\d\.TGA$")


def parse_arguments(description, run_help):
    """The options of a program-run script; the run folder is "play-<case>"
    beside the program unless one is named."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--case", required=True)
    parser.add_argument("--run", help=run_help)
    parser.add_argument("--timeout", type=float, default=600)
    args = parser.parse_args()
    args.run = args.run or os.path.join(os.path.dirname(os.path.abspath(args.program)),
                                        "play-" + os.path.basename(os.path.normpath(args.case)))
    return args


def expectations(path):
    """The checks of an expected.txt: each line (blank lines and "#"
    comments left out) with its first word and the rest."""
    for raw in open(path, encoding="latin-1"):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        yield line, word, rest


def prepare_folder(run, program, data):
    """A fresh folder with the program and a copy of its data: the game works
    in its own folder and writes its settings, saves and caches there."""
    shutil.rmtree(run, ignore_errors=True)
    os.makedirs(run)
    target = os.path.join(run, os.path.basename(program))
    try:
        os.link(program, target)
    except OSError:
        shutil.copy2(program, target)
    shutil.copytree(data, os.path.join(run, "Data"))
    return target


def headless_environment(script):
    """The environment of a headless run that plays the input script (and
    records none)."""
    env = dict(os.environ)
    env.update({"TAVREL_INPUT_SCRIPT": os.path.abspath(script), "SDL_VIDEODRIVER": "dummy",
                "SDL_AUDIODRIVER": "dummy"})
    env.pop("TAVREL_RECORD_INPUT", None)
    return env


def read_setting(path, section, key):
    """An INI value, section and key without regard to case."""
    current = None
    for raw in open(path, encoding="latin-1"):
        line = raw.strip()
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1].strip().lower()
        elif current == section.lower() and "=" in line:
            name, _, value = line.partition("=")
            if name.strip().lower() == key.lower():
                return value.strip()
    return None


def check_screen_shots(run, golden, update, side=None, unsettled=()):
    """The run's screenshots (but the unsettled ones) against the golden
    ones, or the golden ones rewritten from them; failures name the side
    when there is one."""
    whose = "the %s's " % side if side else ""
    made = sorted(name for name in os.listdir(run) if SCREEN_SHOT.match(name) and name not in unsettled)
    os.makedirs(golden, exist_ok=True)
    kept = sorted(name for name in os.listdir(golden) if SCREEN_SHOT.match(name))
    if update:
        for name in kept:
            os.remove(os.path.join(golden, name))
        for name in made:
            shutil.copyfile(os.path.join(run, name), os.path.join(golden, name))
        print("rewrote %d golden screenshots%s in %s" % (len(made), " of the %s" % side if side else "", golden))
        return []
    failures = []
    if made != kept:
        failures.append("%sscreenshots %s, expected %s" % (whose, made, kept))
    for name in set(made) & set(kept):
        if open(os.path.join(run, name), "rb").read() != open(os.path.join(golden, name), "rb").read():
            failures.append("%s%s differs from the golden one" % (whose, name))
    return failures
