#!/usr/bin/env python3
"""Writes the project's campaign of seven missions and the dialog script of
their texts:

  Levels/Mission Texts.VQX                  every line the missions show; a line's
                                            name also names its voice-over "<name>.wav"
  Levels/Mission 01/Mission 01.MDS          CMissionDescription: the relay station, with
                                            its cutscene (Movies/Relay.bik, make_movies.sh);
                                            its win goes on to Mission 02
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
                                            beacon's mast stand there to be seen; the
                                            trigger "Alarm" inside the beat fails it
  Models/Relay Console/                     the yard's console: a desk with a green
    -Idle/                                  screen, 1 frame
  Models/Relay Beacon/                      the yard's beacon: a mast whose lamp
    -Idle/                                  blinks, 2 frames, auto-animated
  Levels/Mission 02/Mission 02.MDS          CMissionDescription: the listening post; its
                                            win goes on to Mission 03
  Levels/Mission 02/Post.qop                the road's wall, door and guard with the
                                            faction AI (make_road.py), moved west: the
                                            console west of the door opens it, the
                                            uplink inside the guard's beat wins; the
                                            guard (model "Guard", make_supply.py) carries
                                            a rifle, shoots a member it sees (who can
                                            die of it) and retreats when hurt
  Levels/Mission 03/Mission 03.MDS          CMissionDescription: the depot; its win goes on
                                            to Mission 04
  Levels/Mission 03/Depot.qop               the armory's lane (make_armory.py): the lock
                                            takes a carried key card, the depot sets the
                                            carried beacon down, which wins; the
                                            tripwire north of the lock fails it
  Levels/Mission 04/Mission 04.MDS          CMissionDescription: the proving ground; its
                                            win goes on to Mission 05
  Levels/Mission 04/Range.qop               the proving ground (make_range.py): the vault
                                            at the lane's east end wins, the tripwire
                                            south-east of the pit fails it
  Levels/Mission 05/Mission 05.MDS          CMissionDescription: the control room: rescue
                                            the captive, bring a wrench to the archive and
                                            keep it intact (the alarm of the camera wipes
                                            it), the camera's lever; its win goes on to
                                            Mission 06
  Levels/Mission 05/Control Room.qop        its map (make_control_room.py)
  Levels/Mission 06/Mission 06.MDS          CMissionDescription: the substation: a lever
                                            opens the gate, a sweeping camera must lose
                                            sight of the member it caught, guards keep the
                                            relay, whose plate wins; its win goes on to
                                            Mission 07
  Levels/Mission 06/Substation.qop          its map (make_substation.py)
  Levels/Mission 07/Mission 07.MDS          CMissionDescription: the outpost, the
                                            seventh: a plate opens the gate, the
                                            beacon's plate behind it wins, the sentinel's
                                            catch fails it; its win goes on to Mission 08
  Levels/Mission 07/Outpost.qop             its map (make_outpost.py)
  Levels/Mission 08/Mission 08.MDS          CMissionDescription: the generator yard, the
                                            campaign's last: the generator's plate wins,
                                            the lightning's oval fails it, the yard's talk
                                            is optional; the end movie and the credits
                                            follow
  Levels/Mission 08/Generator Yard.qop      its map (make_generator.py)

The descriptions are written in the form the loader writes back, so that
loading leaves the files as they are. Run after make_doorway.py,
make_patrol_walk.py, make_road.py, make_armory.py, make_range.py,
make_control_room.py, make_substation.py, make_outpost.py and
make_generator.py.

Usage: make_missions.py [data folder]   (default: data/ beside tools/)
"""
import pathlib

from data_folder import data_folder
from make_doorway import Door, doorway_map, open_door
from make_maps import (Area, Map, ObjectText, Part, Walker, place_team_spawn_point, rectangle, write_entity_fields,
                       write_layer_part_fields, write_map)
from make_sprites import bounds_poly, box, circle, polygon, render, write_idle_model
from make_patrol_walk import BEAT, PathPolygon, patrol_map
from make_armory import armory_map, drop_beacon, use_key_card
from make_control_room import CAPTIVE_NAME, NEEDED_ITEM, control_room_map
from make_range import RANGE_MAP, range_map
from make_substation import MAP_NAME as SUBSTATION_MAP, substation_map
from make_outpost import MAP_NAME as OUTPOST_MAP, outpost_map
from make_generator import LINES as GENERATOR_LINES, MAP_NAME as GENERATOR_MAP, generator_map
from make_road import delayed_door_opening, faction_ai
from make_trigger_walk import LANE_Y, TriggerArea, entering_trigger

SCRIPT = "Mission Texts"
HIT_HELP = "Hit Help"

# (line name, text): the voice-over of a line is "<line name>.wav".
LINES = [
    ("M01 Brief 1", "Squad, the relay station on the ridge has gone silent."),
    ("M01 Brief 2", "Get inside, restart its beacon and recover what supplies you can."),
    ("M01 Debrief 1", "The beacon is back on the air. Good work."),
    ("M01 Beacon", "Restart the relay beacon."),
    ("M01 Crates", "Recover supply crates: %d of %d."),
    ("M01 Lobby", "Restart the relay station on the ridge."),
    ("M01 Console", "Crates found. Bringing the beacon back up."),
    ("M02 Brief 1", "The beacon led us to a listening post behind a guarded wall."),
    ("M02 Brief 2", "Open its door from the console and reach the uplink inside the guard's beat."),
    ("M02 Debrief 1", "The uplink is ours. The guard never knew what it heard."),
    ("M02 Uplink", "Reach the uplink."),
    ("M02 Door", "Open the door from its console."),
    ("M02 Lobby", "Take the listening post behind the guarded wall."),
    ("M02 Console", "The door is open. Someone is pacing out there."),
    ("M03 Brief 1", "The uplink names a depot down the lane, behind a lock."),
    ("M03 Brief 2", "Bring a key card for the lock and set a beacon down in the depot. "
                    "Mind the tripwire north of the lock."),
    ("M03 Debrief 1", "The beacon is set. Its signal found a proving ground, with the squad's gear still there."),
    ("M03 Beacon", "Set a beacon down in the depot."),
    ("M03 Lock", "Open the lock with a key card."),
    ("M03 Lobby", "Mark the depot behind the lock."),
    ("M03 Lock Open", "The lock took the card. On to the depot."),
    ("M04 Brief 1", "The proving ground holds the squad's gear: grenades, mines, a shield and a psyche displacer."),
    ("M04 Brief 2", "Try your gear on the way: pick up what lies on the lane, mind the pond and the pit, and reach "
                    "the vault. Keep off the tripwire."),
    ("M04 Debrief 1", "The vault is open. Its records point to a control room: two stops are left."),
    ("M04 Vault", "Reach the vault at the lane's east end."),
    ("M04 Lobby", "Cross the proving ground to its vault."),
    ("M05 Brief 1", "The vault's records lead to a control room where Tobin Ashe is held."),
    ("M05 Brief 2", "Pull the lever to blind its camera, free Ashe and open the archive with a wrench."),
    ("M05 Debrief 1", "Ashe is free, the archive is ours. It points to a substation, our last stop."),
    ("M05 Rescue", "Free %s from the cell."),
    ("M05 Archive", "Bring a wrench to the archive."),
    ("M05 Protect", "Keep the archive intact."),
    ("M05 Camera", "Switch the camera off with its lever."),
    ("M05 Lobby", "Free the captive held in the control room."),
    ("M05 Lever", "The lever is down. That camera is blind now."),
    ("M05 Seen", "The camera has seen me!"),
    ("M05 Freed", "You came for me! I am with you."),
    ("M05 Archive Open", "The wrench did it: the archive is open."),
    ("M06 Brief 1", "A substation feeds the relay we need. A camera sweeps its lane and a gate bars the way."),
    ("M06 Brief 2", "Pull the lever to open the gate, get out of the camera's sight if it catches you, and reach "
                    "the relay past its guards. Your gear will help: shields, blasters, mines and the displacer."),
    ("M06 Debrief 1", "The relay is ours. Its signal names an outpost where the last beacon stands."),
    ("M06 Relay", "Reach the relay behind the gate."),
    ("M06 Gate", "Open the gate with its lever."),
    ("M06 Sweep", "Get out of the sweeping camera's sight."),
    ("M06 Lobby", "Cross the substation to its relay."),
    ("M06 Lever", "The lever is down. The gate is opening."),
    ("M06 Seen", "The camera has caught me!"),
    ("M06 Alarm", "It is still watching me: the alarm is up!"),
    ("M07 Brief 1", "The outpost keeps the last beacon behind a gated wall. Its guards are of every kind."),
    ("M07 Brief 2", "Step on the plate by the wall to open the gate and reach the beacon. Keep out of the "
                    "orange sentinel's sight south of the lane: if it catches you, the beacon is lost."),
    ("M07 Debrief 1", "The beacon is ours. It draws its power from a generator yard: one stop is left."),
    ("M07 Beacon", "Reach the beacon behind the gate."),
    ("M07 Gate", "Open the gate from its plate."),
    ("M07 Lobby", "Take the outpost's beacon past its guards."),
    ("M07 Spotted", "The sentinel has seen me!"),
    ("M07 Keeper", "The keeper is coming for me!"),
    ("M07 Gate Open", "The gate is open. Their gatekeeper is leaving his round."),
    # The in-game help the rules' first-hit action shows, the first time a
    # member is hit (make_menus.py writes the action).
    (HIT_HELP, "I am hit! The game pauses when one of us is hit: press Enter to play on."),
    ("Mission Completed", "Mission complete."),
    ("Mission Failed", "The mission has failed."),
]
LINES += GENERATOR_LINES


def briefing(out, key, lines):
    out.open_block(key, "CBriefingScript")
    out.open_block("Script", "Array")
    out.value("Array Count", len(lines))
    for frame, line in lines:
        out.open_block("Array Item", "CBriefingScriptLine")
        out.value("Script", SCRIPT)
        out.value("Text", line)
        out.value("Who is speaking", "")
        out.value("Frame to start", frame)
        out.close()
    out.close()
    out.close()


def screen_action(out, key, class_name, line):
    out.open_block(key, class_name)
    out.value("Script", SCRIPT)
    out.value("Mission Over Text", line)
    out.close()


def objective(out, class_name, name, required, points, line, extra=(), fail=None, next_mission=None):
    out.open_block("Objective", class_name)
    out.value("Objective Name", name)
    out.value("Mission Status", "Incomplete")
    out.value("Display Status", "Visible")
    out.value("Required To End Mission", 1 if required else 0)
    out.value("Points", points)
    if fail:
        screen_action(out, "Fail Action", "CDisplayMissionFailedScreenAction", fail)
    else:
        out.value("Fail Action", "")
    if next_mission:
        # Winning the mission through this objective chooses the mission
        # the campaign goes on with after the debriefing.
        out.open_block("Success Action", "CSetNextMissionAction")
        out.value("Next Mission", next_mission)
        out.close()
    else:
        out.value("Success Action", "")
    out.value("Objective Script", SCRIPT)
    out.value("Objective Line", line)
    for key, value in extra:
        out.value(key, value)
    out.close()


def mission(name, map_name, brief, debrief, objectives, lobby, cutscene="!None.bik", end_game=False, recommended=()):
    out = ObjectText()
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
    for key in ("Who Should Start", "Items", "Temp Items"):
        out.array(key, [])
    out.array("Recommended Items", [lambda item=item: out.value("Recommend", item) for item in recommended])
    out.open_block("Objective", "CMissionObjectiveManager")
    out.value("Base Score for Mission", 100)
    screen_action(out, "Win Action", "CDisplayMissionCompletedScreenAction", "Mission Completed")
    out.open_block("Objectives", "Array")
    out.value("Item Count", len(objectives))
    for args in objectives:
        if isinstance(args[-1], dict):
            objective(out, *args[:-1], **args[-1])
        else:
            objective(out, *args)
    out.close()
    out.close()
    out.value("Available in Net Game", 1)
    out.value("Net Lobby Script", SCRIPT)
    out.value("Net Lobby Text", lobby)
    out.value("Briefing Music", "!None")
    out.value("Debriefing Music", "!None")
    out.value("Primary Song", "!None")
    out.array("Random Song", [])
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
# Inside the sentry's beat, south of the block, the yard's alarm: a member
# who steps on it fails the beacon, and with it the mission.
YARD_ALARM = rectangle(400, 312, 456, 352)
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
    desk, screen, keys = (110, 115, 125), (60, 200, 90), (70, 70, 80)
    write_idle_model(data, CONSOLE_MODEL, "Console",
                     [render([(box(4, 8, 28, 28), desk), (box(7, 11, 25, 19), screen), (box(7, 22, 25, 25), keys)])],
                     1, bounds_poly(12, -10))


def beacon_model(data):
    mast, base = (170, 170, 180), (90, 90, 100)

    def blink(i):
        lamp = (255, 70, 40) if i == 0 else (110, 40, 30)
        return render([(polygon([(10, 30), (16, 4), (22, 30)]), base), (box(15, 4, 17, 30), mast),
                       (circle(16, 5, 4), lamp)])
    write_idle_model(data, BEACON_MODEL, "Beacon", [blink(i) for i in range(2)], 2, bounds_poly(6, -14),
                     ["Auto-Animate=1"])


def arrival_trigger(enter, only_once=0):
    """The writer of a polygon trigger over its area that runs the enter
    action on a member's arrival on it; nothing on leaving, no repeats."""
    return entering_trigger("CTouchingPolygonTriggerAI", enter, walker="", only_once=only_once)


def relocate_to_yard(out, owner):
    def body():
        out.values([("New Map Name", YARD_MAP), ("New Location", "Arrival"), ("Who To Switch", "$Instigator"),
                    ("Relative Position", 0), ("Make this map active", 1)])
    out.nested("Enter Action", "COrvaneRelocateAction", (owner, "relocate"), body)


def objective_status(out, owner, field, objective, key, status="Complete"):
    def body():
        out.value("Objective Name", objective)
        out.value("Status", status)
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
        level.starts.append(place_team_spawn_point(level, number, column, row))
    level.parts.append(TriggerArea("Door Mat", DOOR_MAT, arrival_trigger(open_door)))
    level.parts.append(TriggerArea("Exit", RELAY_EXIT, arrival_trigger(relocate_to_yard)))
    return level


def yard_map():
    """The patrol yard (its sentry walks the beat round the block) with the
    team's arrival point and the console."""
    level = patrol_map()
    level.name = "Yard"
    level.description = ("The relay's yard: a sentry walks its beat round a block; the team arrives at its south-west "
                         "and the console stands at its north-west; an alarm lies south of the block.")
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
    level.parts.append(TriggerArea("Alarm", YARD_ALARM, arrival_trigger(objective_done("Beacon", "alarm", "Failed"),
                                                                       only_once=1)))
    level.parts.append(Prop(CONSOLE_MODEL, "Relay Console", *YARD_CONSOLE_MODEL_AT))
    for number, (x, y) in enumerate(YARD_CRATES_AT, 1):
        level.parts.append(Prop("Crate", "Supply Crate %d" % number, x, y))
    level.parts.append(Prop(BEACON_MODEL, "Relay Beacon", *YARD_BEACON_AT))
    return level


# The listening post, the campaign's second mission: the road's wall, door
# and guard (make_road.py) moved 128 pixels west, so that all of it lies in
# the 512 x 384 pixels a 640 x 480 map shows. The door's console answers to
# any member; the uplink inside the guard's beat wins.
POST_MAP = "Post"
POST_SPAWN_CELLS = [(1, 3), (1, 4), (2, 4)]
POST_WALL_X = 272
POST_DOOR_X = POST_WALL_X + 16
POST_CONSOLE = rectangle(208, 224, 240, 256)
POST_BEAT = [(368, 112), (368, 336), (464, 336), (464, 112)]
POST_UPLINK = rectangle(400, 208, 432, 272)
# The depot, the third and last: the armory's lane (make_armory.py), whose
# lock takes a key card and whose depot sets the carried beacon down.
DEPOT_MAP = "Depot"
DEPOT_SPAWN_CELLS = [(0, 3), (1, 2), (1, 4)]
# North of the lock, off the lane, the depot's tripwire: a member who steps
# on it raises the alarm, which fails the mission.
DEPOT_TRIPWIRE = rectangle(256, 112, 320, 176)
# The control room, the campaign's fifth (make_control_room.py).
CONTROL_ROOM_MAP = "Control Room"


def objective_done(objective, key, status="Complete"):
    """The enter-action writer that completes (or fails) an objective."""
    def write(out, owner):
        objective_status(out, owner, "Enter Action", objective, key, status)
    return write


def all_actions(*writers):
    """The enter-action writer that runs the enter-action writers' actions in turn."""
    def write(out, owner):
        def body():
            def run(writer):
                return lambda: writer(ActionField(out, "Action"), owner)
            out.array("Action", [run(writer) for writer in writers])
        out.nested("Enter Action", "CMultipleActionsAction", (owner, "both"), body)
    return write


def spoken(line, key):
    """The enter-action writer of a line the member who set the trigger off
    says: the dialog window shows it with the member's head."""
    def write(out, owner):
        out.nested("Enter Action", "CCharacterDialogAction", (owner, key),
                   lambda: out.values([("Script", SCRIPT), ("Line", line), ("Target", "$Instigator")]))
    return write


class ActionField:
    """An object text whose "Enter Action" fields are written as another
    field: the writers of single enter actions reused as array items."""

    def __init__(self, out, field):
        self.out = out
        self.field = field

    def nested(self, name, class_name, key, body=None):
        self.out.nested(self.field if name == "Enter Action" else name, class_name, key, body)

    def __getattr__(self, name):
        return getattr(self.out, name)


class Guard(Walker):
    """An enemy guard: the red figure with its hit points, carrying a rifle."""
    model = "Guard"
    items = ("Guard Rifle",)
    item_classes = {"Guard Rifle": "COrvaneEnergyWeaponInventoryItem"}


# The post's guard sees a member in its cone, comes within its rifle's reach
# and shoots; hurt down to half its health, it runs from its attacker.
GUARD_RETREAT_PERCENT = 50
GUARD_RETREAT_RADIUS = 120


def guard_ai(out, owner):
    faction_ai(out, owner, valid_targets="Player", retreat_at=GUARD_RETREAT_PERCENT,
               retreat_radius=GUARD_RETREAT_RADIUS)


def with_spawn_points(level, cells):
    level.starts = []
    for number, (column, row) in enumerate(cells, 1):
        level.starts.append(place_team_spawn_point(level, number, column, row))


def post_map():
    """The road's wall, door and guard west of where the road has them: the
    team comes in west of the wall."""
    level = Map(POST_MAP, 640, 480, "The listening post: the team comes in west of a wall; the console opens its "
                "door, and the uplink stands inside the beat of an armed guard who sees and hears.",
                lambda x, y: 122 + 5 * ((x + 3 * y) % 4), 59)
    with_spawn_points(level, POST_SPAWN_CELLS)
    level.parts.append(Area("CFreeRangePoly", "North Wall", rectangle(POST_WALL_X, 0, POST_WALL_X + 32, 208)))
    level.parts.append(Area("CFreeRangePoly", "South Wall", rectangle(POST_WALL_X, 272, POST_WALL_X + 32, 480)))
    level.parts.append(Door("Door", POST_DOOR_X, LANE_Y))
    level.parts.append(Guard("Guard", POST_BEAT[0][0], POST_BEAT[0][1], [guard_ai]))
    level.parts.append(PathPolygon("Beat", POST_BEAT))
    level.parts.append(Area("CWayPointsPolygon", "Lane", rectangle(48, 208, 240, 272)))
    level.parts.append(Area("CWayPointsPolygon", "Through The Door", rectangle(208, 224, 384, 256)))
    level.parts.append(Area("CWayPointsPolygon", "East Yard", rectangle(336, 80, 496, 368)))
    level.parts.append(TriggerArea("Console", POST_CONSOLE,
                                   arrival_trigger(all_actions(delayed_door_opening, objective_done("Door", "door"),
                                                                spoken("M02 Console", "console line")),
                                                   only_once=1)))
    level.parts.append(TriggerArea("Uplink", POST_UPLINK, arrival_trigger(objective_done("Uplink", "uplink"),
                                                                          only_once=1)))
    return level


def depot_map():
    """The armory's lane: the lock takes a key card, the depot the beacon,
    which wins; the tripwire fails the mission."""
    level = armory_map()
    level.name = DEPOT_MAP
    level.description = ("The depot: a lane east through a lock that takes a key card to a depot where the beacon is "
                         "set down; a tripwire north of the lock raises the alarm.")
    level.parts = [part for part in level.parts if part.name not in ("Trooper", "Start 1", "Lock", "Depot")]
    with_spawn_points(level, DEPOT_SPAWN_CELLS)
    level.parts.append(TriggerArea("Lock", rectangle(256, LANE_Y - 32, 320, LANE_Y + 32),
                                   arrival_trigger(all_actions(use_key_card, objective_done("Lock", "lock"),
                                                                spoken("M03 Lock Open", "lock line")),
                                                   only_once=1)))
    level.parts.append(TriggerArea("Depot", rectangle(416, LANE_Y - 32, 480, LANE_Y + 32),
                                   arrival_trigger(all_actions(drop_beacon, objective_done("Beacon", "beacon")),
                                                   only_once=1)))
    level.parts.append(TriggerArea("Tripwire", DEPOT_TRIPWIRE,
                                   arrival_trigger(objective_done("Beacon", "alarm", "Failed"), only_once=1)))
    return level


def proving_ground_map():
    """The proving ground: the vault wins, the tripwire fails the mission."""
    def vault(name, points):
        return TriggerArea(name, points, arrival_trigger(objective_done("Vault", "vault"), only_once=1))

    def tripwire(name, points):
        return TriggerArea(name, points, arrival_trigger(objective_done("Vault", "alarm", "Failed"), only_once=1))
    return range_map(with_spawn_points, vault, tripwire)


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
                  [("CStandardMissionObjective", "Beacon", True, 0, "M01 Beacon", (), "Mission Failed",
                    {"next_mission": "Mission 02/Mission 02"}),
                   ("CCountMissionObjective", "Crates", False, 25, "M01 Crates",
                    (("Count Before Success", CRATE_COUNT), ("Current Count", 0)))],
                  "M01 Lobby", cutscene="Relay.bik"))
    write(levels / "Mission 02" / "Mission 02.MDS",
          mission("Listening Post", POST_MAP + ".qop", [(-1, "M02 Brief 1"), (-1, "M02 Brief 2")],
                  [(-1, "M02 Debrief 1")],
                  [("CStandardMissionObjective", "Uplink", True, 0, "M02 Uplink", (), "Mission Failed",
                    {"next_mission": "Mission 03/Mission 03"}),
                   ("CStandardMissionObjective", "Door", False, 50, "M02 Door")],
                  "M02 Lobby"))
    write(levels / "Mission 03" / "Mission 03.MDS",
          mission("Depot", DEPOT_MAP + ".qop", [(-1, "M03 Brief 1"), (-1, "M03 Brief 2")],
                  [(-1, "M03 Debrief 1")],
                  [("CStandardMissionObjective", "Beacon", True, 0, "M03 Beacon", (), "Mission Failed",
                    {"next_mission": "Mission 04/Mission 04"}),
                   ("CStandardMissionObjective", "Lock", False, 50, "M03 Lock")],
                  "M03 Lobby", recommended=["Key Card", "Beacon"]))
    write(levels / "Mission 04" / "Mission 04.MDS",
          mission("Proving Ground", RANGE_MAP + ".qop", [(-1, "M04 Brief 1"), (-1, "M04 Brief 2")],
                  [(-1, "M04 Debrief 1")],
                  [("CStandardMissionObjective", "Vault", True, 0, "M04 Vault", (), "Mission Failed",
                    {"next_mission": "Mission 05/Mission 05"})],
                  "M04 Lobby", recommended=["Grenade", "Remote Mine", "Shield", "Psyche Displacer"]))
    # The control room: its objectives hear deaths and the captive's joining;
    # the archive's death fails the mission. Opening the archive, which wins,
    # goes on to the substation.
    write(levels / "Mission 05" / "Mission 05.MDS",
          mission("Control Room", CONTROL_ROOM_MAP + ".qop", [(-1, "M05 Brief 1"), (-1, "M05 Brief 2")],
                  [(-1, "M05 Debrief 1")],
                  [("CRescueMissionObjective", "Rescue", True, 0, "M05 Rescue", (("WhoToRescue", CAPTIVE_NAME),)),
                   ("CNeedItemMissionObjective", "Archive", True, 0, "M05 Archive", (("Item Needed", NEEDED_ITEM),),
                    None, {"next_mission": "Mission 06/Mission 06"}),
                   ("CProtectMissionObjective", "Protect", True, 0, "M05 Protect", (("WhoToProtect", "Archive"),),
                    "Mission Failed"),
                   ("CStandardMissionObjective", "Camera", False, 50, "M05 Camera")],
                  "M05 Lobby", recommended=[NEEDED_ITEM]))
    # The substation: its win goes on to the outpost.
    write(levels / "Mission 06" / "Mission 06.MDS",
          mission("Substation", SUBSTATION_MAP + ".qop", [(-1, "M06 Brief 1"), (-1, "M06 Brief 2")],
                  [(-1, "M06 Debrief 1")],
                  [("CStandardMissionObjective", "Relay", True, 0, "M06 Relay", (), "Mission Failed",
                    {"next_mission": "Mission 07/Mission 07"}),
                   ("CStandardMissionObjective", "Gate", False, 50, "M06 Gate"),
                   ("CStandardMissionObjective", "Sweep", False, 50, "M06 Sweep")],
                  "M06 Lobby", recommended=["Shield", "Remote Mine", "Psyche Displacer"]))
    outpost_mission(levels)
    # The generator yard, the campaign's last: its win ends the game. The
    # lightning's oval fails it; the talk is optional.
    write(levels / "Mission 08" / "Mission 08.MDS",
          mission("Generator Yard", GENERATOR_MAP + ".qop", [(-1, "M08 Brief 1"), (-1, "M08 Brief 2")],
                  [(-1, "M08 Debrief 1")],
                  [("CStandardMissionObjective", "Reach", True, 0, "M08 Reach", (), "Mission Failed"),
                   ("CStandardMissionObjective", "Talk", False, 50, "M08 Talk")],
                  "M08 Lobby", end_game=True))
    (levels / "Mission 01" / "Relay.qop").write_bytes(write_map(relay_map()))
    (levels / "Mission 01" / "Yard.qop").write_bytes(write_map(yard_map()))
    (levels / "Mission 02" / (POST_MAP + ".qop")).write_bytes(write_map(post_map()))
    (levels / "Mission 03" / (DEPOT_MAP + ".qop")).write_bytes(write_map(depot_map()))
    (levels / "Mission 04" / (RANGE_MAP + ".qop")).write_bytes(write_map(proving_ground_map()))
    (levels / "Mission 05" / (CONTROL_ROOM_MAP + ".qop")).write_bytes(write_map(control_room_map()))
    (levels / "Mission 06" / (SUBSTATION_MAP + ".qop")).write_bytes(write_map(substation_map()))
    (levels / "Mission 08" / (GENERATOR_MAP + ".qop")).write_bytes(write_map(generator_map()))


def outpost_mission(levels):
    """The outpost, the campaign's seventh: its enemies are of every AI kind
    the other missions leave out (make_outpost.py); its win goes on to the
    generator yard."""
    write(levels / "Mission 07" / "Mission 07.MDS",
          mission("Outpost", OUTPOST_MAP + ".qop", [(-1, "M07 Brief 1"), (-1, "M07 Brief 2")],
                  [(-1, "M07 Debrief 1")],
                  [("CStandardMissionObjective", "Beacon", True, 0, "M07 Beacon", (), "Mission Failed",
                    {"next_mission": "Mission 08/Mission 08"}),
                   ("CStandardMissionObjective", "Gate", False, 50, "M07 Gate")],
                  "M07 Lobby", recommended=["Blaster"]))
    (levels / "Mission 07" / (OUTPOST_MAP + ".qop")).write_bytes(write_map(outpost_map(Prop)))


if __name__ == "__main__":
    main()
