#!/usr/bin/env python3
"""Writes the project's own two missions and the dialog script of their texts:

  Levels/Mission Texts.VQX                  every line the missions show; a line's
                                            name also names its voice-over "<name>.wav"
  Levels/Mission 01/Mission 01.MDS          CMissionDescription: the relay station, with
                                            its cutscene (Movies/Relay.bik, make_movies.sh)
                                            and the end movie after it: the game's last
  Levels/Mission 01/Relay.qop               its first map: the doorway's walls and door
                                            (make_doorway.py), the team's spawn points
                                            "Tavrel Spawn Point 1" to 3 west of the
                                            block, the trigger "Door Mat" before the
                                            door (opens it) and "Exit" beyond it (takes
                                            the member to the yard's "Arrival")
  Levels/Mission 01/Yard.qop                its second map: the patrol yard
                                            (make_patrol_walk.py) with its sentry, the
                                            point "Arrival" and the trigger "Console",
                                            whose touch counts the three crates at once
                                            and the beacon (which wins) 10 s later
  Levels/Mission 02/Mission 02.MDS          CMissionDescription: the lost pilot
  Levels/Mission 02/Patrol.qop              its map (a copy of Levels/Patrol.qop)

The descriptions are written in the form the loader writes back, so that
loading leaves the files as they are. Run after make_doorway.py and
make_patrol_walk.py.

Usage: make_missions.py [data folder]   (default: data/ beside tools/)
"""
import pathlib
import shutil

from data_folder import data_folder
from make_doorway import doorway_map, open_door
from make_maps import Area, rectangle, write_map
from make_patrol_walk import patrol_map
from make_trigger_walk import TriggerArea, entering_trigger

SCRIPT = "Mission Texts"

# (line name, text): the voice-over of a line is "<line name>.wav".
LINES = [
    ("M01 Brief 1", "Squad, the relay station on the ridge has gone silent."),
    ("M01 Brief 2", "Get inside, restart its beacon and recover what supplies you can."),
    ("M01 Debrief 1", "The beacon is back on the air. Good work."),
    ("M01 Beacon", "Restart the relay beacon."),
    ("M01 Crates", "Recover supply crates: %d of %d."),
    ("M01 Lobby", "Restart the relay station on the ridge."),
    ("M02 Brief 1", "A scout pilot came down behind the patrol line."),
    ("M02 Brief 2", "Find her and bring her back before the patrols do."),
    ("M02 Debrief 1", "The pilot is safe. That was close."),
    ("M02 Rescue", "Bring %s home."),
    ("M02 Quiet", "Keep the patrols from raising the alarm."),
    ("M02 Lobby", "Rescue the pilot behind the patrol line."),
    ("Mission Completed", "Mission complete."),
    ("Mission Failed", "The mission has failed."),
]


class Writer:
    """Text object form: one tab per nesting level, CR LF line ends."""

    def __init__(self):
        self.lines = []
        self.depth = 0

    def value(self, name, value):
        self.lines.append("\t" * self.depth + "%s=%s" % (name, value))

    def open(self, name, value):
        self.value(name, value)
        self.lines.append("\t" * self.depth + "{")
        self.depth += 1

    def close(self):
        self.depth -= 1
        self.lines.append("\t" * self.depth + "}")

    def text(self):
        return "".join(line + "\r\n" for line in self.lines)


def briefing(out, key, lines):
    out.open(key, "CBriefingScript")
    out.open("Script", "Array")
    out.value("Array Count", len(lines))
    for frame, line in lines:
        out.open("Array Item", "CBriefingScriptLine")
        out.value("Script", SCRIPT)
        out.value("Text", line)
        out.value("Who is speaking", "")
        out.value("Frame to start", frame)
        out.close()
    out.close()
    out.close()


def empty_array(out, key):
    out.open(key, "Array")
    out.value("Item Count", 0)
    out.close()


def screen_action(out, key, class_name, line):
    out.open(key, class_name)
    out.value("Script", SCRIPT)
    out.value("Mission Over Text", line)
    out.close()


def objective(out, class_name, name, required, points, line, extra=(), fail=None):
    out.open("Objective", class_name)
    out.value("Objective Name", name)
    out.value("Mission Status", "Incomplete")
    out.value("Display Status", "Visible")
    out.value("Required To End Mission", 1 if required else 0)
    out.value("Points", points)
    if fail:
        screen_action(out, "Fail Action", "CDisplayMissionFailedScreenAction", fail)
    else:
        out.value("Fail Action", "")
    out.value("Success Action", "")
    out.value("Objective Script", SCRIPT)
    out.value("Objective Line", line)
    for key, value in extra:
        out.value(key, value)
    out.close()


def mission(name, map_name, brief, debrief, objectives, lobby, cutscene="!None.bik", end_game=False):
    out = Writer()
    out.lines.append("CMissionDescription")
    out.lines.append("{")
    out.depth = 1
    out.value("Mission Name", name)
    out.value("Starting Datrix", 0)
    out.value("Cutscene Movie", cutscene)
    out.value("Show Briefing", 1)
    out.value("Show Team Selection", 1)
    out.value("Show Debriefing", 1)
    out.value("Quellor Background", "Quellor Room")
    out.value("End Game After Mission", 1 if end_game else 0)
    out.value("Map Name", map_name)
    out.value("Briefing Movie", "!None.bik")
    out.value("Loop movie", 0)
    briefing(out, "Script", brief)
    briefing(out, "Debrief Script", debrief)
    out.value("Max Members To Start", 6)
    out.value("Override selected team", 0)
    for key in ("Who Should Start", "Items", "Temp Items", "Recommended Items"):
        empty_array(out, key)
    out.open("Objective", "CMissionObjectiveManager")
    out.value("Base Score for Mission", 100)
    screen_action(out, "Win Action", "CDisplayMissionCompletedScreenAction", "Mission Completed")
    out.open("Objectives", "Array")
    out.value("Item Count", len(objectives))
    for args in objectives:
        objective(out, *args)
    out.close()
    out.close()
    out.value("Available in Net Game", 1)
    out.value("Net Lobby Script", SCRIPT)
    out.value("Net Lobby Text", lobby)
    out.value("Briefing Music", "!None")
    out.value("Debriefing Music", "!None")
    out.value("Primary Song", "!None")
    empty_array(out, "Random Song")
    out.depth = 0
    out.lines.append("}")
    return out.text()


# Where the team comes into the relay map, west of the block (grid cells).
RELAY_SPAWN_CELLS = [(1, 3), (1, 4), (2, 3)]
# The yard, the mission's second map: its file, and where the team arrives
# on it (a grid cell at the yard's south-west, clear of the sentry's beat).
# A 640 x 480 map shows its first 512 x 384 pixels: everything the team
# walks to lies there.
YARD_MAP = "Mission 01/Yard"
YARD_ARRIVAL_CELL = (1, 5)

# The relay: west of the wall the door mat, whose touch opens the door; east
# of it the exit, whose touch takes the member to the yard.
DOOR_MAT = rectangle(336, 208, 392, 272)
RELAY_EXIT = rectangle(448, 208, 504, 272)
# The yard's console, north-west of the beat: a member's arrival on it
# recovers the crates (all three counted) at once, and the beacon as restarted (the
# mission's required objective, which wins it) some seconds later.
YARD_CONSOLE = rectangle(32, 128, 96, 192)
YARD_WEST_WAY = rectangle(24, 112, 136, 392)
BEACON_DELAY_SECONDS = 10
CRATE_COUNT = 3


def arrival_trigger(enter, only_once=0):
    """The writer of a polygon trigger over its area that runs the enter
    action on a member's arrival on it; nothing on leaving, no repeats."""
    return entering_trigger("CTouchingPolygonTriggerAI", enter, walker="", only_once=only_once)


def relocate_to_yard(out, owner):
    def body():
        out.values([("New Map Name", YARD_MAP), ("New Location", "Arrival"), ("Who To Switch", "$Instigator"),
                    ("Relative Position", 0), ("Make this map active", 1)])
    out.nested("Enter Action", "COrvaneRelocateAction", (owner, "relocate"), body)


def objective_status(out, owner, field, objective, key):
    def body():
        out.value("Objective Name", objective)
        out.value("Status", "Complete")
    out.nested(field, "CSetMissionObjectiveStatusAction", (owner, key), body)


def console_actions(out, owner):
    # The crates are counted, not just marked done: the count objective's own
    # count reaches its goal, completes it and shows "3 of 3".
    def crates():
        def body():
            out.value("Objective Name", "Crates")
            out.value("Count", CRATE_COUNT)
        out.nested("Action", "CSetMissionObjectiveCountAction", (owner, "crates"), body)

    def beacon_later():
        def delay():
            objective_status(out, owner, "Next Action", "Beacon", "beacon")
            out.value("Delay", BEACON_DELAY_SECONDS)
            out.value("Forget Trigger", 0)
        out.nested("Action", "CDelayAction", (owner, "delay"), delay)

    def both():
        out.array("Action", [crates, beacon_later])
    out.nested("Enter Action", "CMultipleActionsAction", (owner, "actions"), both)


def relay_map():
    """The doorway's walls and door with the team's spawn points west of the
    block, the door mat and the exit."""
    level = doorway_map()
    level.name = "Relay"
    level.description = ("The relay station: the team comes in west of a block; a wall's door opens to the door mat "
                         "before it, and the exit beyond it leads to the yard.")
    level.parts = [part for part in level.parts if part.name not in ("Trooper", "Start 1")]
    level.starts = []
    for number, (column, row) in enumerate(RELAY_SPAWN_CELLS, 1):
        level.starts.append(level.place("CEntityBase", "Tavrel Spawn Point %d" % number, column, row))
    level.parts.append(TriggerArea("Door Mat", DOOR_MAT, arrival_trigger(open_door)))
    level.parts.append(TriggerArea("Exit", RELAY_EXIT, arrival_trigger(relocate_to_yard)))
    return level


def yard_map():
    """The patrol yard (its sentry walks the beat round the block) with the
    team's arrival point and the console."""
    level = patrol_map()
    level.name = "Yard"
    level.description = ("The relay's yard: a sentry walks its beat round a block; the team arrives at its south-west "
                         "and the console stands at its north-west.")
    level.parts = [part for part in level.parts if part.name not in ("Scout", "Start 1")]
    level.starts = []
    level.place("CEntityBase", "Arrival", *YARD_ARRIVAL_CELL)
    # Moves are planned along way points: these line the way from the
    # arrival up to the console, west of the sentry's beat.
    level.parts.append(Area("CWayPointsPolygon", "West Way", YARD_WEST_WAY))
    level.parts.append(TriggerArea("Console", YARD_CONSOLE, arrival_trigger(console_actions, only_once=1)))
    return level


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.encode("ascii"))


def main():
    data = pathlib.Path(data_folder())
    levels = data / "Levels"
    write(levels / (SCRIPT + ".VQX"), "".join(":%s\r\n%s\r\n\r\n" % line for line in LINES))
    write(levels / "Mission 01" / "Mission 01.MDS",
          mission("Mission 01", "Relay.qop", [(-1, "M01 Brief 1"), (-1, "M01 Brief 2")], [(-1, "M01 Debrief 1")],
                  [("CStandardMissionObjective", "Beacon", True, 0, "M01 Beacon", (), "Mission Failed"),
                   ("CCountMissionObjective", "Crates", False, 25, "M01 Crates",
                    (("Count Before Success", CRATE_COUNT), ("Current Count", 0)))],
                  "M01 Lobby", cutscene="Relay.bik", end_game=True))
    write(levels / "Mission 02" / "Mission 02.MDS",
          mission("Mission 02", "Patrol.qop", [(-1, "M02 Brief 1"), (-1, "M02 Brief 2")], [(-1, "M02 Debrief 1")],
                  [("CRescueMissionObjective", "Pilot", True, 0, "M02 Rescue", (("WhoToRescue", "Pilot"),),
                    "Mission Failed"),
                   ("CStandardMissionObjective", "Quiet", False, 50, "M02 Quiet")],
                  "M02 Lobby"))
    (levels / "Mission 01" / "Relay.qop").write_bytes(write_map(relay_map()))
    (levels / "Mission 01" / "Yard.qop").write_bytes(write_map(yard_map()))
    shutil.copyfile(levels / "Patrol.qop", levels / "Mission 02" / "Patrol.qop")


if __name__ == "__main__":
    main()
