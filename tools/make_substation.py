#!/usr/bin/env python3
"""Writes the model of the campaign's substation and its map's parts (the
map itself is written with its mission by make_missions.py):

  Models/Sweeping Camera/  a camera head on a post that turns to eight
    -Idle/                 bearings (one frame each), its lens lit red
  Models/Fallen Guard/     a guard lying on his side, one bearing
    -Dead/

The substation (substation_map): the team comes in at the west end of a lane
that runs east to a wall across the map, whose one door, the gate, stays shut
until the lever beside the lane is pulled. On the lane, in turn:

  the camera "Camera" south of the lane sweeps round and round; a member it
  catches says so, and says so again if she is still in its sight when it
  raises its alarm some seconds later; once she is out of its sight, the
  camera reports all clear and the sweep's objective is done;
  the plate of the lever "Lever", whose touch flips the lever and tells the
  gate's switch box (a "Use Switch" message) to open the gate;
  the unarmed "Sentry" standing watch north of the lane, with the faction
  AI, who sees nobody (not even the fallen guard) and stays where it stands: it is there to
  be taken over, or stunned by a blaster set to stun (it falls, lies
  stunned and gets up again);
  a fallen guard lying north-west of the sentry, a dead body;
  the unarmed "Watchman" north of the lane, east of the sentry, with the
  faction AI, who sees nobody of the team (and so hears nobody either) but
  dead bodies: it walks a short round and goes to look at the fallen
  guard when it sights him;
  beyond the gate the guard "Warden" with the faction AI, who sees nobody of
  the team but dead bodies and hears footsteps, walks its beat and rests to
  recharge between its rounds;
  the relay's plate north-east of the gate, which wins.

Usage: make_substation.py [data folder]   (default: data/ beside tools/)
"""
import math
import os

from data_folder import data_folder
from make_control_room import Seen, action, actions, objective_status, plate, said
from make_doorway import Door, open_door
from make_maps import AI_BASE_FIELDS, AnimatedEntity, Area, Map, Walker, place_team_spawn_point, rectangle, \
    write_animated_fields, write_entity_fields, write_layer_part_fields
from make_patrol_walk import PathPolygon
from make_road import faction_ai
from make_sprites import bounds_poly, box, circle, polygon, render, write_sequence, write_text
from make_trigger_walk import SWITCH_WIDTH

CAMERA_MODEL = "Sweeping Camera"
FALLEN_MODEL = "Fallen Guard"
MAP_NAME = "Substation"
CAMERA_ROTATIONS = 8

# Where the team comes in (grid cells), as on the proving ground: the
# members at 96, 160 to 96, 288, west of the lane.
SPAWN_CELLS = [(1, 2), (1, 3), (1, 4)]
LANE = rectangle(64, 208, 560, 272)
# The camera south of the lane: it turns a full circle at CAMERA_TURN degrees
# a second and sees a member on the lane within CAMERA_RANGE; it stops to
# watch whom it caught, and raises its alarm SECONDS_BEFORE_ALERT later
# unless the member has left its sight.
CAMERA_AT = (272, 288)
CAMERA_RANGE = 150
CAMERA_TURN = 60
SECONDS_BEFORE_ALERT = 10
# The wall across the map and its gate on the lane.
WALL_X = 400
GATE_AT = (WALL_X + 16, 240)
# The lever north of the lane, its plate on the lane west of the gate; the
# gate's switch box beside it.
LEVER_AT = (368, 184)
LEVER_PLATE = rectangle(344, 208, 392, 272)
SWITCH_BOX_AT = (304, 180)
# The sentry north of the lane, in sight of the team's spawn points; beyond
# the gate the warden's beat east of the relay and the relay north of the
# lane, all in the 512 x 384 pixels the view shows but the beat.
SENTRY_AT = (224, 144)
# The watchman's round east of the sentry, west of the lever, where it
# sights the fallen guard.
FALLEN_AT = (296, 84)
WATCHMAN_ROUND_POINTS = [(336, 112), (248, 112)]
NORTH_SIDE = rectangle(64, 96, 384, 208)
WARDEN_BEAT = [(560, 112), (560, 368)]
# The warden walks its beat for WARDEN_ROUND seconds, then goes home and
# rests WARDEN_REST seconds before its next round.
WARDEN_ROUND = 6
WARDEN_REST = 3
RELAY_PLATE = rectangle(448, 96, 512, 144)


def camera_frame(bearing):
    """The head seen from above, its lens towards the bearing (radians, 0
    east, clockwise on the screen)."""
    post, body, lens = (90, 90, 100), (200, 200, 210), (230, 40, 30)
    cx, cy = 16, 16
    dx, dy = math.cos(bearing), math.sin(bearing)
    nx, ny = -dy, dx

    def at(along, across):
        return (cx + dx * along + nx * across, cy + dy * along + ny * across)
    head = polygon([at(-7, -5), at(7, -4), at(7, 4), at(-7, 5)])
    return render([(box(14, 18, 18, 30), post), (head, body), (circle(*at(8, 0), 2.5), lens)])


def camera_model(data):
    folder = os.path.join(data, "Models", CAMERA_MODEL)
    frames = [camera_frame(2 * math.pi * i / CAMERA_ROTATIONS) for i in range(CAMERA_ROTATIONS)]
    write_sequence(os.path.join(folder, "-Idle"), frames, 1, ["Num Rotations=%d" % CAMERA_ROTATIONS])
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Sweeping Camera", "\tDefault Sequence=Idle", bounds_poly(6, -6),
                "}"])


def camera_ai(out, part):
    """The camera: it sweeps round; the member it catches says so, and so
    does the member still in its sight when it raises its alarm; once it has
    lost sight of everyone (all clear) the sweep's objective is done."""
    def body():
        out.values(AI_BASE_FIELDS)
        # The text form names a field without its group ("Max Distance" for
        # "Target/Max Distance"); the arc is left at its default, a quarter turn.
        out.values([("Max Distance", CAMERA_RANGE), ("Must Be Collideable", 1), ("Must Have HPs", 1),
                    ("Valid Targets", "Player"), ("Turning Speed", CAMERA_TURN), ("Time Between Turning", 0),
                    ("Start Out Waiting", 0), ("Start Counterclockwise", 0), ("End Turn Action", ""),
                    ("Execute Each Turn", 0)])
        said(out, part, "M06 Seen")("Saw Someone Action")
        out.value("Time Before Alert", SECONDS_BEFORE_ALERT)
        said(out, part, "M06 Alarm")("Alert Action")
        objective_status(out, part, "Sweep")("All Clear Action")
    out.nested("Activity", "CSecurityCameraAI", (part, "camera"), body)


def lever_pulled(out, owner):
    """The lever flips, the gate's switch box hears "Use Switch", the gate's
    objective is done and the member says so."""
    actions(out, "Enter Action", (owner, "lever"), [
        lambda field: action(out, field, "CFlipSwitchAction", (owner, "flip"), [("Switch Name", "Lever")]),
        lambda field: action(out, field, "CSendMessageAction", (owner, "message"),
                             [("Message", "Use Switch"), ("Target", "Gate Switch")]),
        objective_status(out, owner, "Gate"),
        said(out, owner, "M06 Lever"),
    ])


def gate_switch(out, part):
    """The switch box: its switch opens the gate."""
    def body():
        out.values(AI_BASE_FIELDS)
        open_door(out, part, "Action")
    out.nested("Activity", "CSwitchAI", (part, "switch"), body)


def relay_reached(out, owner):
    objective_status(out, owner, "Relay")("Enter Action")


class Guard(Walker):
    """An unarmed guard, the red figure."""
    model = "Guard"


def guard_ai(out, part):
    """The faction AI that sees dead bodies only (the team it hears)."""
    faction_ai(out, part, valid_targets="Dead Bodies", values={("Patrol", "Time to Patrol"): WARDEN_ROUND,
                                                               ("Recharge", "Time To Recharge"): WARDEN_REST})


class Fallen(AnimatedEntity):
    """A guard lying dead ("Dead", so that nobody takes him for a target),
    never baked into the ground (the guards look for him), of the category
    of dead bodies; collideable, as the guards find only such parts."""

    def __init__(self, name, x, y):
        AnimatedEntity.__init__(self, FALLEN_MODEL, name, x, y, "Dead", [], 12, 6)
        self.stationary = False

    def write(self, out):
        out.value("Level Part", self.class_name)
        out.open(self)
        write_layer_part_fields(out, self)
        at = len(out.lines) - 1
        while not out.lines[at].endswith("Category="):
            at -= 1
        out.lines[at] += "Dead Bodies"
        write_entity_fields(out, self.model, self.x, self.y, self.sequence)
        write_animated_fields(out, self)
        out.close()


def sentry_ai(out, part):
    """The faction AI that sees nobody (nor any dead body) and stands its
    ground: its patrol does nothing. Being a faction AI, it has the Stun state a stunning hit sends
    it to."""
    def stand(out, owner, name):
        out.nested(name, "CDoNothingAI", (owner, "faction ai", "Patrol", "Patrol AI"),
                   lambda: out.values(AI_BASE_FIELDS))
    # Seeing nothing at all, not even the fallen guard in its sight, it
    # keeps its post until someone acts on it.
    faction_ai(out, part, patrol=stand, values={("Targeting", "Max Distance"): 0})


def watchman_ai(out, part):
    """The faction AI that sees dead bodies only, on its round."""
    faction_ai(out, part, beat="Round")


def substation_map():
    level = Map(MAP_NAME, 640, 480, "The substation: a camera sweeps the lane east of the team; a lever beside the "
                "lane opens the gate in the wall beyond; two guards keep the relay behind the gate.",
                lambda x, y: 120 + 4 * ((x + 2 * y) % 4), 71)
    level.starts = [place_team_spawn_point(level, number, column, row)
                    for number, (column, row) in enumerate(SPAWN_CELLS, 1)]
    level.parts.append(Area("CFreeRangePoly", "North Wall", rectangle(WALL_X, 0, WALL_X + 32, 208)))
    level.parts.append(Area("CFreeRangePoly", "South Wall", rectangle(WALL_X, 272, WALL_X + 32, 480)))
    level.parts.append(Door("Door", *GATE_AT))
    lever = AnimatedEntity("Switch", "Lever", LEVER_AT[0], LEVER_AT[1], "Idle", [], SWITCH_WIDTH // 2,
                           SWITCH_WIDTH // 2)
    # The lever moves when it flips: never baked into the ground.
    lever.stationary = False
    level.parts.append(lever)
    level.parts.append(plate("Lever Plate", LEVER_PLATE, lever_pulled))
    level.parts.append(Seen("Relay Console", "Gate Switch", SWITCH_BOX_AT[0], SWITCH_BOX_AT[1], "Idle", [gate_switch],
                            12, 12))
    camera = Seen(CAMERA_MODEL, "Camera", CAMERA_AT[0], CAMERA_AT[1], "Idle", [camera_ai], 12, 12)
    # It turns: never baked into the ground.
    camera.stationary = False
    level.parts.append(camera)
    level.parts.append(Guard("Warden", WARDEN_BEAT[0][0], WARDEN_BEAT[0][1], [guard_ai]))
    level.parts.append(PathPolygon("Beat", WARDEN_BEAT))
    level.parts.append(Guard("Sentry", SENTRY_AT[0], SENTRY_AT[1], [sentry_ai]))
    level.parts.append(Fallen("Fallen Guard", FALLEN_AT[0], FALLEN_AT[1]))
    level.parts.append(Guard("Watchman", WATCHMAN_ROUND_POINTS[0][0], WATCHMAN_ROUND_POINTS[0][1], [watchman_ai]))
    level.parts.append(PathPolygon("Round", WATCHMAN_ROUND_POINTS))
    level.parts.append(plate("Relay Plate", RELAY_PLATE, relay_reached))
    level.parts.append(Area("CWayPointsPolygon", "Lane", LANE))
    level.parts.append(Area("CWayPointsPolygon", "North Side", NORTH_SIDE))
    level.parts.append(Area("CWayPointsPolygon", "East Yard", rectangle(448, 64, 592, 416)))
    return level


def fallen_model(data):
    """The guard's red figure lying on its side, head to the west, on a dark
    stain."""
    stain, body, head = (60, 40, 30), (170, 50, 40), (220, 180, 150)
    frame = render([(polygon([(3, 20), (29, 18), (30, 26), (4, 28)]), stain),
                    (polygon([(9, 15), (27, 14), (28, 21), (10, 22)]), body), (circle(6, 18, 4), head)])
    folder = os.path.join(data, "Models", FALLEN_MODEL)
    write_sequence(os.path.join(folder, "-Dead"), [frame], 1, ["Num Rotations=1"])
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Fallen Guard", "\tDefault Sequence=Dead", bounds_poly(12, -6, 6),
                "}"])


def main():
    data = data_folder()
    camera_model(data)
    fallen_model(data)


if __name__ == "__main__":
    main()
