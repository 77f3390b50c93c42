#!/usr/bin/env python3
"""The explorer's own checks on made-up reports: the pause that does not
resume, the window closed with a question open, and a lobby's second
program (tests/program/explore.py)."""

import os
import tempfile
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import explore  # noqa: E402


def window(depth, kind, modal=False, rect=(0, 0, 640, 480), text=""):
    line = ("window %d %s shown=1 enabled=1 drawn=1 modal=%d rect=%d,%d,%d,%d clip=%d,%d,%d,%d "
            "text-left=0 text-width=0 text=%s" % ((depth, kind, int(modal)) + rect + rect + (text,)))
    return explore.Window(explore.Window.LINE.match(line))


PLAY = [window(0, "CJRootWindow"), window(1, "CButtonBox", rect=(4, 344, 180, 400))]
QUESTION = [window(0, "CJRootWindow"), window(1, "CButtonBox", rect=(4, 344, 180, 400)),
            window(1, "CJDialog", modal=True, rect=(160, 160, 480, 320), text="Restart?")]


def result(exit_code=0, trees=None, games=None, client=None):
    return explore.RunResult(exit_code, "", (trees or {}, games or {}), 1.0, False, [], client)


class PauseCheckTest(unittest.TestCase):
    def test_a_clock_standing_after_the_second_press_is_a_finding(self):
        stuck = result(games={800: (True, 12.5, 0, 0, 0, 12.5), 845: (True, 12.5, 0, 0, 0, 12.5)})
        self.assertEqual([kind for kind, _ in stuck.pause_findings()], ["pause"])

    def test_a_clock_running_again_is_no_finding(self):
        resumed = result(games={800: (False, 12.5, 0, 0, 0, 12.5), 845: (False, 14.0, 0, 0, 0, 14.0)})
        self.assertEqual(resumed.pause_findings(), [])

    def test_a_network_client_runs_on_the_mission_time_the_host_sent(self):
        # A client's own clock never runs: the host's mission time tells.
        resumed = result(games={940: (False, 0.0, 0, 0, 0, 30.0), 985: (False, 0.0, 0, 0, 0, 31.5)})
        self.assertEqual(resumed.pause_findings(), [])
        stuck = result(games={940: (False, 0.0, 0, 0, 0, 30.0), 985: (False, 0.0, 0, 0, 0, 30.0)})
        self.assertEqual([kind for kind, _ in stuck.pause_findings()], ["pause"])

    def test_a_report_without_the_mission_time_still_reads(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "tree.txt")
            with open(path, "w") as out:
                out.write("step 700\ngame paused=0 time=3.000 untaken-presses=1 untaken-keys=2 late-steps=0\n"
                          "step 745\ngame paused=0 time=4.500 untaken-presses=1 untaken-keys=2 late-steps=0 "
                          "mission-time=4.500\n")
            _, games = explore.parse_trees(path)
        self.assertEqual(games[700], (False, 3.0, 1, 2, 0, 0.0))
        self.assertEqual(games[745], (False, 4.5, 1, 2, 0, 4.5))

    def test_the_probe_presses_the_pause_key_twice_and_reports_twice(self):
        lines = explore.pause_probe(explore.Script("play")).lines()
        self.assertEqual(sum(line.endswith("key-down Return") for line in lines), 2)
        self.assertEqual(sum(line.endswith("report-windows") for line in lines), 2)

    def test_only_play_without_a_question_in_front_is_probed(self):
        self.assertTrue(explore.in_play(PLAY))
        self.assertFalse(explore.in_play(QUESTION))
        self.assertFalse(explore.in_play([window(0, "CJRootWindow"), window(1, "CMainMenuScreen")]))
        self.assertFalse(explore.in_play(PLAY + [window(1, "CEscapeMenuWindow", rect=(0, 0, 340, 480))]),
                         "the in-game menu pauses play itself")
        self.assertFalse(explore.in_play(PLAY + [window(1, "CSaveGameScreen")]))
        self.assertTrue(explore.in_play(PLAY + [window(1, "CPauseTimeWindow", rect=(316, 4, 452, 30))]))


class QuestionCloseCheckTest(unittest.TestCase):
    def test_a_crash_on_close_with_a_question_open_is_its_own_finding(self):
        crashed = result(exit_code=-11, trees={790: QUESTION})
        findings = crashed.run_findings()
        self.assertEqual([kind for kind, _ in findings], ["question-close"])
        self.assertIn("Restart?", findings[0][1])

    def test_a_crash_without_a_question_stays_an_exit_finding(self):
        self.assertEqual([kind for kind, _ in result(exit_code=-11, trees={790: PLAY}).run_findings()], ["exit"])

    def test_a_clean_close_with_a_question_open_is_no_finding(self):
        self.assertEqual(result(trees={790: QUESTION}).run_findings(), [])


class LobbyReplayTest(unittest.TestCase):
    LOBBY = {505: [window(0, "CJRootWindow"), window(1, "CNetLobbyScreen"), window(2, "CJStaticText", text="Ada")]}

    def test_the_second_program_is_checked_by_its_own_report(self):
        joined = result(trees={440: PLAY}, client=(0, "", (self.LOBBY, {})))
        self.assertEqual(explore.check_expectations(joined, [("client-shown", "Ada")]), [])
        failures = explore.check_expectations(joined, [("client-shown", "Bea")])
        self.assertEqual(len(failures), 1)
        self.assertIn("second program", failures[0])

    def test_the_second_program_must_end_cleanly(self):
        crashed = result(trees={440: PLAY}, client=(-11, "", (self.LOBBY, {})))
        self.assertEqual(len(explore.check_expectations(crashed, [])), 1)

    def test_a_client_expectation_without_a_second_program_fails(self):
        self.assertEqual(len(explore.check_expectations(result(trees={440: PLAY}), [("client-shown", "Ada")])), 1)


if __name__ == "__main__":
    unittest.main()
