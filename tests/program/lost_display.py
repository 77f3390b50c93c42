"""The X server under the game is killed, again and again at different
moments after the game's window appears: every time the game must end within
a second with exit code 1 and one line naming the display, never hang, crash
or report anything else."""

import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

from program_run import prepare_folder

WINDOW_TITLE = "Tavrel"
LOST_LINE = "The connection to the display"
ALLOWED_SECONDS = 1.0


def start_server():
    """An Xvfb of its own on a display it picks; the display's number.

    By default an X server starts over whenever its last client leaves, and
    refuses connections while it does; the video driver opens the display,
    closes it and opens it again as it starts, so that second open could land
    in the restart and the game would never see a display to lose."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten",
                               "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        server.kill()
        server.wait()
        raise RuntimeError("Xvfb gave no display")
    return server, ":" + number


def window_shown(display):
    listing = subprocess.run(["xwininfo", "-root", "-tree", "-display", display], capture_output=True, text=True)
    return listing.returncode == 0 and ('"%s"' % WINDOW_TITLE) in listing.stdout


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return False


def error_lines(errors):
    errors.seek(0)
    return [line for line in errors.read().decode("latin-1").splitlines() if line.strip()]


def last_lines(errors):
    return error_lines(errors)[-5:]


def trial(program, run, delay):
    """One kill; a failure's description, or None."""
    server, display = start_server()
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    for name in ("TAVREL_INPUT_SCRIPT", "TAVREL_RECORD_INPUT"):
        env.pop(name, None)
    with tempfile.TemporaryFile() as errors:
        game = subprocess.Popen([program], cwd=run, env=env, stdout=subprocess.DEVNULL, stderr=errors)
        try:
            if not wait_for(lambda: game.poll() is not None or window_shown(display), 120):
                return "the window never appeared"
            if game.poll() is not None:
                return "the game ended before the kill (exit code %d, lines: %s)" % (game.returncode,
                                                                                    last_lines(errors))
            time.sleep(delay)
            server.kill()
            killed_at = time.monotonic()
            try:
                code = game.wait(timeout=30)
            except subprocess.TimeoutExpired:
                return "the game still ran 30 s after the kill"
            took = time.monotonic() - killed_at
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
            server.kill()
            server.wait()
        lines = error_lines(errors)
    lost = [line for line in lines if LOST_LINE in line]
    if code != 1:
        return "exit code %d (lines: %s)" % (code, lines[-5:])
    if any("Sanitizer" in line for line in lines):
        # The whole report: its stack is what says where the game fell.
        return "a sanitizer report:\n" + "\n".join(lines[:60])
    if len(lost) != 1:
        return "expected one line of the lost display, got %s" % lines[-5:]
    if took > ALLOWED_SECONDS:
        return "the game took %.2f s to end" % took
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--run", required=True)
    parser.add_argument("--trials", type=int, default=20)
    parser.add_argument("--seed", type=int, default=20)
    args = parser.parse_args()
    for tool in ("Xvfb", "xwininfo"):
        if subprocess.run(["which", tool], capture_output=True).returncode != 0:
            print("%s is not installed (scripts/setup installs it)" % tool)
            return 1
    program = prepare_folder(args.run, args.program, args.data)
    chooser = random.Random(args.seed)
    failures = []
    for number in range(args.trials):
        # The main menu, its intro and the first seconds of idling: moments
        # when the game draws, waits on the presenting driver, or rests.
        delay = round(chooser.uniform(0.0, 2.0), 2)
        failure = trial(program, args.run, delay)
        print("trial %d, killed %.2f s after the window appeared: %s" % (number, delay, failure or "ended as it must"))
        if failure:
            failures.append("trial %d (%.2f s): %s" % (number, delay, failure))
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    sys.exit(main())
