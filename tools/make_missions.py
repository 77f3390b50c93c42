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
                                            and the beacon (which wins) 10 s later, and
                                            has the member say so ("M01 Console"); the
                                            console, the three crates beside it and the
                                            beacon's mast stand there to be seen
  Models/Relay Console/                     the yard's console: a desk with a green
    -Idle/                                  screen, 1 frame
  Models/Relay Beacon/                      the yard's beacon: a mast whose lamp
    -Idle/                                  blinks, 2 frames, auto-animated
  Levels/Mission 02/Mission 02.MDS          CMissionDescription: the lost pilot
  Levels/Mission 02/Patrol.qop              its map (a copy of Levels/Patrol.qop)

The descriptions are written in the form the loader writes back, so that
loading leaves the files as they are. Run after make_doorway.py and
make_patrol_walk.py.

Usage: make_missions.py [data folder]   (default: data/ beside tools/)
"""
import os
import pathlib
import shutil

from data_folder import data_folder
from make_doorway import doorway_map, open_door
from make_maps import Area, Part, rectangle, write_entity_fields, write_layer_part_fields, write_map
from make_sprites import bounds_poly, box, circle, polygon, render, write_sequence, write_text
from make_patrol_walk import BEAT, PathPolygon, patrol_map
from make_road import faction_ai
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
    ("M01 Console", "Crates found. Bringing the beacon back up."),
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
# What stands at the console for the member to see: the console at the pad's
# north edge, the crates stacked east of the pad, the beacon's mast north of it.
YARD_CONSOLE_MODEL_AT = (64, 132)
YARD_CRATES_AT = [(112, 150), (128, 150), (120, 134)]
YARD_BEACON_AT = (120, 96)
CONSOLE_MODEL = "Relay Console"
BEACON_MODEL = "Relay Beacon"


class Prop(Part):
    """A model standing at (x, y) in its "Idle" sequence to be seen: in
    nobody's way, so that the member walks up to it."""

    def __init__(self, model, name, x, y):
        Part.__init__(self, "CEntityBase", name, x // 64, y // 64)
        self.model = model
        self.px, self.py = x, y

    def write(self, out):
        out.value("Level Part", self.class_name)
        out.open(self)
        write_layer_part_fields(out, self, collideable=0)
        write_entity_fields(out, self.model, self.px, self.py, "Idle")
        out.close()


def console_model(data):
    folder = os.path.join(data, "Models", CONSOLE_MODEL)
    desk, screen, keys = (110, 115, 125), (60, 200, 90), (70, 70, 80)
    write_sequence(os.path.join(folder, "-Idle"),
                   [render([(box(4, 8, 28, 28), desk), (box(7, 11, 25, 19), screen), (box(7, 22, 25, 25), keys)])], 1)
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Console", "\tDefault Sequence=Idle", bounds_poly(12, -10), "}"])


def beacon_model(data):
    folder = os.path.join(data, "Models", BEACON_MODEL)
    mast, base = (170, 170, 180), (90, 90, 100)

    def blink(i):
        lamp = (255, 70, 40) if i == 0 else (110, 40, 30)
        return render([(polygon([(10, 30), (16, 4), (22, 30)]), base), (box(15, 4, 17, 30), mast),
                       (circle(16, 5, 4), lamp)])
    write_sequence(os.path.join(folder, "-Idle"), [blink(i) for i in range(2)], 2, ["Auto-Animate=1"])
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Beacon", "\tDefault Sequence=Idle", bounds_poly(6, -14), "}"])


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

    # The member who reached the console says so in the dialog window.
    def report():
        def body():
            out.values([("Script", SCRIPT), ("Line", "M01 Console"), ("Target", "$Instigator")])
        out.nested("Action", "CCharacterDialogAction", (owner, "report"), body)

    def both():
        out.array("Action", [crates, beacon_later, report])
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
    # The sentry sees: its faction AI turns on a member it spots within its
    # cone. It walks the beat the other way round, south along its west side
    # first, so that it meets the team coming north from the arrival to the
    # console face to face, and its reaction is seen.
    for part in level.parts:
        if part.name == "Sentry":
            part.ais = [lambda out, owner: faction_ai(out, owner, valid_targets="Player")]
    level.parts = [part for part in level.parts if part.name != "Beat"]
    level.parts.append(PathPolygon("Beat", [BEAT[0]] + BEAT[:0:-1]))
    level.starts = []
    level.place("CEntityBase", "Arrival", *YARD_ARRIVAL_CELL)
    # Moves are planned along way points: these line the way from the
    # arrival up to the console, west of the sentry's beat.
    level.parts.append(Area("CWayPointsPolygon", "West Way", YARD_WEST_WAY))
    level.parts.append(TriggerArea("Console", YARD_CONSOLE, arrival_trigger(console_actions, only_once=1)))
    level.parts.append(Prop(CONSOLE_MODEL, "Relay Console", *YARD_CONSOLE_MODEL_AT))
    for number, (x, y) in enumerate(YARD_CRATES_AT, 1):
        level.parts.append(Prop("Crate", "Supply Crate %d" % number, x, y))
    level.parts.append(Prop(BEACON_MODEL, "Relay Beacon", *YARD_BEACON_AT))
    return level


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.encode("ascii"))


def main():
    data = pathlib.Path(data_folder())
    console_model(str(data))
    beacon_model(str(data))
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
