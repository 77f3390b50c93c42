#!/usr/bin/env python3
"""Writes the models of the campaign's control room and its map's parts
(the map itself is written with its mission by make_missions.py):

  Models/Security Camera/  a camera head on a wall bracket whose red lamp
    -Idle/                 blinks, 2 frames, auto-animated
  Models/Archive/          a filing cabinet of 40 hit points that breaks
    -Idle/                 apart ("Blast") when the alarm wipes it, 1 frame

The control room (control_room_map): the team comes in at the west end of
a lane that runs east. On the lane, in turn: the stretch that the camera
"Camera" north of the lane watches (its view is shown by a red mat): the
member it sees says so, and some seconds later, unless the camera has been
switched off, it raises the alarm that wipes the archive and kills the
captive; the plate of the lever "Lever", whose touch flips the lever and
tells the camera's power box (a "Use Switch" message) to switch the camera
off; the cell's plate, whose touch frees the captive Tobin Ashe standing
beside it (he joins the team); the archive's plate, where a member who
carries a wrench opens the archive. The captive and the archive mark
themselves on the minimap.

Usage: make_control_room.py [data folder]   (default: data/ beside tools/)
"""
import os

from data_folder import data_folder
from make_maps import (AI_BASE_FIELDS, AnimatedEntity, Area, Map, Walker, place_team_spawn_point, point_of_interest_ai,
                       rectangle, write_animated_fields, write_entity_fields, write_layer_part_fields, write_polygon)
from make_sprites import bounds_poly, box, circle, polygon, render, write_sequence, write_text
from make_trigger_walk import SWITCH_WIDTH, TriggerArea, entering_trigger

CAMERA_MODEL = "Security Camera"
ARCHIVE_MODEL = "Archive"
MAP_NAME = "Control Room"
SCRIPT = "Mission Texts"

# Where the team comes in (grid cells): the first member at 96, 224, at the
# west end of the lane that runs east through the camera's view to the
# lever's, the cell's and the archive's plates.
SPAWN_CELLS = [(1, 3), (1, 4), (2, 4)]
# The camera north of the lane, looking east (facing 0) as far as
# CAMERA_RANGE over a quarter turn: it sees a member on the lane from x 288
# on, and raises the alarm SECONDS_BEFORE_ALERT later, time enough to walk on
# to the lever.
CAMERA_AT = (176, 144)
CAMERA_RANGE = 200
SECONDS_BEFORE_ALERT = 4
# What the camera watches, shown on the ground.
CAMERA_VIEW = [(184, 144), (317, 44), (376, 144), (317, 244)]
# The lever north of the lane, its plate on the lane.
LEVER_AT = (352, 184)
LEVER_PLATE = rectangle(328, 200, 376, 248)
# The camera's power box beside the lever: the lever's message reaches it.
POWER_AT = (304, 180)
# The captive north of the cell's plate, out of the camera's reach.
CAPTIVE_NAME = "Tobin Ashe"
CAPTIVE_AT = (420, 168)
CAPTIVE_ROSTER_INDEX = 0
CELL_PLATE = rectangle(396, 200, 444, 248)
# The archive at the lane's east end, its plate on the lane.
ARCHIVE_AT = (482, 176)
ARCHIVE_PLATE = rectangle(460, 200, 504, 248)
NEEDED_ITEM = "Wrench"


def camera_model(data):
    folder = os.path.join(data, "Models", CAMERA_MODEL)
    bracket, body, lens = (90, 90, 100), (200, 200, 210), (30, 40, 60)

    def blink(i):
        lamp = (255, 40, 30) if i == 0 else (110, 30, 25)
        return render([(box(14, 16, 18, 30), bracket), (polygon([(6, 8), (24, 6), (27, 14), (6, 18)]), body),
                       (box(24, 8, 29, 14), lens), (circle(10, 10, 2.5), lamp)])
    write_sequence(os.path.join(folder, "-Idle"), [blink(i) for i in range(2)], 2, ["Auto-Animate=1"])
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Security Camera", "\tDefault Sequence=Idle", bounds_poly(6, -6),
                "}"])


def archive_model(data):
    folder = os.path.join(data, "Models", ARCHIVE_MODEL)
    steel, drawer, handle = (70, 100, 150), (100, 135, 190), (230, 220, 120)
    shapes = [(box(6, 2, 26, 30), steel)]
    for top in (5, 13, 21):
        shapes += [(box(8, top, 24, top + 6), drawer), (box(14, top + 2, 18, top + 4), handle)]
    write_sequence(os.path.join(folder, "-Idle"), [render(shapes)], 1)
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Archive", "\tDefault Sequence=Idle", "\tHit Points=40",
                "\tExplosion=Blast", "\tDeath Sound=Crash.wav", "\tPain Sound=Thud.wav", bounds_poly(10, -10), "}"])


class Seen(AnimatedEntity):
    """An animated entity in nobody's way: the camera on its bracket."""

    def write(self, out):
        out.value("Level Part", self.class_name)
        out.open(self)
        write_layer_part_fields(out, self, collideable=0)
        write_entity_fields(out, self.model, self.x, self.y, self.sequence)
        write_animated_fields(out, self)
        out.close()


class Breakable(AnimatedEntity):
    """An animated entity with hit points that dies when they run out."""

    def write(self, out):
        out.value("Level Part", self.class_name)
        out.open(self)
        write_layer_part_fields(out, self, has_hit_points=1)
        write_entity_fields(out, self.model, self.x, self.y, self.sequence)
        write_animated_fields(out, self)
        out.close()


class Captive(Walker):
    """A squad member of the roster who stands on the map, not yet of the
    team: the portrait's body, his roster entry by index."""

    class_name = "CEntityOrvaneTeamMember"
    model = "Squad Member"

    def __init__(self, name, x, y, roster_index):
        Walker.__init__(self, name, x, y, [point_of_interest_ai])
        self.roster_index = roster_index

    def write_own_fields(self, out):
        out.values([("Team Member Info", self.roster_index), ("Team Member Move State", 1)])


class Shown(Area):
    """A drawn polygon in nobody's way: the camera's view on the ground."""

    collides = False
    active = False

    def __init__(self, name, points, render_type):
        Area.__init__(self, "CRenderablePolygon", name, points)
        self.render_type = render_type

    def write(self, out):
        write_polygon(out, self)


def action(out, field, class_name, key, pairs=()):
    out.nested(field, class_name, key, (lambda: out.values(pairs)) if pairs else None)


def actions(out, field, key, writers):
    """A CMultipleActionsAction in the field whose actions the writers write
    (each a function of the field name)."""
    def body():
        out.array("Action", [lambda writer=writer: writer("Action") for writer in writers])
    out.nested(field, "CMultipleActionsAction", key, body)


def objective_status(out, owner, objective, status="Complete"):
    return lambda field: action(out, field, "CSetMissionObjectiveStatusAction", (owner, objective, status),
                                [("Objective Name", objective), ("Status", status)])


def said(out, owner, line, who="$Instigator"):
    return lambda field: action(out, field, "CCharacterDialogAction", (owner, line),
                                [("Script", SCRIPT), ("Line", line), ("Target", who)])


def lever_pulled(out, owner):
    """The lever flips, the camera's power box hears "Use Switch", the
    optional objective is done and the member says so."""
    actions(out, "Enter Action", (owner, "lever"), [
        lambda field: action(out, field, "CFlipSwitchAction", (owner, "flip"), [("Switch Name", "Lever")]),
        lambda field: action(out, field, "CSendMessageAction", (owner, "message"),
                             [("Message", "Use Switch"), ("Target", "Camera Power")]),
        objective_status(out, owner, "Camera"),
        said(out, owner, "M05 Lever"),
    ])


def camera_power(out, part):
    """The power box's switch: the camera and its view go off."""
    def body():
        out.values(AI_BASE_FIELDS)
        actions(out, "Action", (part, "power"), [
            lambda field: action(out, field, "CDeactivateAction", (part, "camera off"), [("Target Name", "Camera")]),
            lambda field: action(out, field, "CHideAction", (part, "view off"), [("Target Name", "Camera View")]),
        ])
    out.nested("Activity", "CSwitchAI", (part, "switch"), body)


def camera_ai(out, part):
    """The camera: it looks east without turning; the member it sees says
    so, and the alarm some seconds later wipes the archive and the captive."""
    def alarm(field):
        def hurt(name, key):
            return lambda inner: action(out, inner, "CPainAction", (part, key),
                                        [("Hit Points", 100000), ("Damage Type", "Unavoidable"),
                                         ("Sound", "!None.wav"), ("Target", name)])
        actions(out, field, (part, "alarm"), [hurt("Archive", "archive"), hurt(CAPTIVE_NAME, "captive")])

    def body():
        out.values(AI_BASE_FIELDS)
        # The text form names a field without its group ("Max Distance" for
        # "Target/Max Distance"); the arc is left at its default, a quarter turn.
        out.values([("Max Distance", CAMERA_RANGE), ("Must Be Collideable", 1), ("Must Have HPs", 1),
                    ("Valid Targets", "Player"), ("Turning Speed", 0), ("Time Between Turning", 0),
                    ("Start Out Waiting", 0), ("Start Counterclockwise", 0), ("End Turn Action", ""),
                    ("Execute Each Turn", 0)])
        said(out, part, "M05 Seen")("Saw Someone Action")
        out.value("Time Before Alert", SECONDS_BEFORE_ALERT)
        alarm("Alert Action")
        out.value("All Clear Action", "")
    out.nested("Activity", "CSecurityCameraAI", (part, "camera"), body)


def freed(out, owner):
    """The captive joins the team, which rescues him, and thanks the member."""
    actions(out, "Enter Action", (owner, "cell"), [
        lambda field: action(out, field, "CAddToTeamAction", (owner, "add"), [("Who To Add", CAPTIVE_NAME)]),
        said(out, owner, "M05 Freed", CAPTIVE_NAME),
    ])


def archive_opened(out, owner):
    """A member who carries a wrench opens the archive: the item reached
    its place and the archive is safe."""
    def body():
        action(out, "If", "CCheckForInventoryItemAction", (owner, "check"),
               [("Inventory Item Definition", NEEDED_ITEM), ("Count", 1)])
        actions(out, "Then", (owner, "opened"), [objective_status(out, owner, "Archive"),
                                                  objective_status(out, owner, "Protect"),
                                                  said(out, owner, "M05 Archive Open")])
        out.value("Else", "")
    out.nested("Enter Action", "CIfAction", (owner, "if"), body)


def plate(name, points, enter):
    """A trigger area that any member of a player sets off once."""
    return TriggerArea(name, points, entering_trigger("CTouchingPolygonTriggerAI", enter, walker="", only_once=1))


def control_room_map():
    level = Map(MAP_NAME, 640, 480, "The control room: a camera watches the lane east of the team; a lever beyond "
                "it switches the camera off; the captive's cell and the archive lie at the lane's east end.",
                lambda x, y: 116 + 4 * ((2 * x + y) % 4), 67)
    level.starts = [place_team_spawn_point(level, number, column, row)
                    for number, (column, row) in enumerate(SPAWN_CELLS, 1)]
    lever = AnimatedEntity("Switch", "Lever", LEVER_AT[0], LEVER_AT[1], "Idle", [], SWITCH_WIDTH // 2,
                           SWITCH_WIDTH // 2)
    # The lever moves when it flips: never baked into the ground.
    lever.stationary = False
    level.parts.append(lever)
    level.parts.append(plate("Lever Plate", LEVER_PLATE, lever_pulled))
    power = Seen("Relay Console", "Camera Power", POWER_AT[0], POWER_AT[1], "Idle", [camera_power], 12, 12)
    level.parts.append(power)
    level.parts.append(Shown("Camera View", CAMERA_VIEW, "Trans Red"))
    level.parts.append(Seen(CAMERA_MODEL, "Camera", CAMERA_AT[0], CAMERA_AT[1], "Idle", [camera_ai], 12, 12))
    level.parts.append(Captive(CAPTIVE_NAME, CAPTIVE_AT[0], CAPTIVE_AT[1], CAPTIVE_ROSTER_INDEX))
    level.parts.append(plate("Cell Plate", CELL_PLATE, freed))
    level.parts.append(Breakable(ARCHIVE_MODEL, "Archive", ARCHIVE_AT[0], ARCHIVE_AT[1], "Idle",
                                 [point_of_interest_ai], 10, 14))
    level.parts.append(plate("Archive Plate", ARCHIVE_PLATE, archive_opened))
    level.parts.append(Area("CWayPointsPolygon", "Lane", rectangle(48, 200, 496, 248)))
    return level


def main():
    data = data_folder()
    camera_model(data)
    archive_model(data)


if __name__ == "__main__":
    main()
