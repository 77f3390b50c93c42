#!/usr/bin/env python3
"""Writes the project's supply map into data/:

  Levels/Supply.qop   640 x 480: the squad members "Trooper" and "Scout" at
                      the west end, and the crate "Supply Crate" at the east end. The
                      crate offers one "Use" process: its activity walks the
                      member who uses it to within 40 pixels of the crate and
                      hands over one more "Beacon", which only a member who
                      already carries one may take; the crate then goes.
  Process Types/      the process types the map names: "!None" and "Use".
  Models/Squad Member/
                      the figure of "Trooper" (tools/make_sprites.py) with
                      hit points, as a squad member that can be selected
                      needs them, and the sequences "Shoot1", "Throw" and
                      "Strike" that use the member's ordered item.
  Models/Team Member/ the same, as the body model of the roster's members:
                      the game makes each member of the team from it, a
                      squad member (its "Default Entity") that dies by the
                      death behaviour "Member Down" (Death Behaviors/,
                      written by hand), which brings up the death window.
  Models/Guard/       the same figure in red for the enemy's guards, with
                      fewer hit points and the same sequences, so that its
                      "Shoot1" fires the guard's weapon; and the sequences a
                      stunned guard falls with ("Death", 4 frames), lies in
                      ("Dead") and gets up with ("GetUp", the fall backwards)
  Sequences/-Stun Effect/
                      32 x 32 yellow shimmer a stunned figure is skinned
                      with while it lies stunned, 4 frames

The map is written with the text form and part writers of make_maps.py, so
the game reads it as it reads the other maps.

Usage: tools/make_supply.py [data folder]   (default: data/ beside tools/)
"""

import math
import os

from data_folder import data_folder
from make_maps import AI_BASE_FIELDS, Map, Walker, write_levels
from make_patrol_walk import move_behaviour
from make_sprites import TROOPER_BODY, bounds_poly, ellipse, render, trooper, trooper_figure, write_sequence, \
    write_text

CRATE_X, CRATE_Y = 544, 240
PICK_UP_RADIUS = 40
HIT_POINTS = 100
MEMBER_DEATH = "Member Down"
TEAM_MEMBER_MODEL = "Team Member"
GUARD_MODEL = "Guard"
GUARD_HIT_POINTS = 50
GUARD_BODY = (150, 60, 50)
ITEM = "Beacon"


class SquadMember(Walker):
    model = "Squad Member"


# The sequences a member uses an item with: the figure's pointer thrusts out
# and back, and the frame where it is furthest out uses the item the member
# was ordered to use.
USE_SEQUENCES = ["Shoot1", "Throw", "Strike"]
USE_FRAME = 2


def use_sequence(folder, rotations=8, frames=4, body=TROOPER_BODY):
    images = [render(trooper_figure(2 * math.pi * r / rotations, False, (0, 2, 5, 2)[f], body))
              for r in range(rotations) for f in range(frames)]
    lines = ["Num Rotations=%d" % rotations, "Trigger=Array", "{", "\tArray Count=%d" % frames]
    for f in range(frames):
        lines += ["\tArray Item=CAnimationTrigger", "\t{"]
        lines += ["\t\tAction=CUseWeaponAction", "\t\t{", "\t\t}"] if f == USE_FRAME else ["\t\tAction="]
        lines += ["\t\tTrigger Forward=1", "\t\tTrigger Reverse=0", "\t}"]
    write_sequence(folder, images, 8, lines + ["}"])


def squad_member_model(data, model=SquadMember.model, default_entity=()):
    trooper(data, model)
    for name in USE_SEQUENCES:
        use_sequence(os.path.join(data, "Models", model, "-" + name))
    write_text(os.path.join(data, "Models", model, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=" + model, "\tDefault Sequence=Idle",
                "\tMove/Turn Speed=360", "\tHit Points=%d" % HIT_POINTS, bounds_poly(6, -6)] + list(default_entity) +
               ["}"])


def team_member_model(data):
    """The roster's body model: what the game makes of it is a squad member,
    a class of the game itself, which is why the supply map's walkers have
    a model of their own."""
    squad_member_model(data, TEAM_MEMBER_MODEL,
                       ["\tDefault Entity=CEntityOrvaneTeamMember", "\t{",
                        "\t\tDefault Death Type=" + MEMBER_DEATH, "\t}"])


# A falling figure, one bearing: the body flattens and slides down onto its
# shadow, FALL_FRAMES frames from standing (0) to lying (the last).
FALL_FRAMES = 4


def fallen_figure(step, body):
    lying = step / (FALL_FRAMES - 1)
    shade = tuple(int(c * (1.0 - 0.25 * lying)) for c in body)
    return render([(ellipse(16, 28, 10 + 3 * lying, 3), (40, 40, 40)),
                   (ellipse(16, 16 + 9 * lying, 9 + 4 * lying, 9 - 5 * lying), shade)])


def fall_sequences(folder, body):
    """The stun's fall, lying and getting up (the fall played backwards)."""
    fall = [fallen_figure(step, body) for step in range(FALL_FRAMES)]
    write_sequence(os.path.join(folder, "-Death"), fall, 8, ["Num Rotations=1"])
    write_sequence(os.path.join(folder, "-Dead"), fall[-1:], 1, ["Num Rotations=1"])
    write_sequence(os.path.join(folder, "-GetUp"), fall[::-1], 8, ["Num Rotations=1"])


def stun_shimmer(phase):
    """A frame of the stun's skin: yellow bands running across."""
    rows = []
    for y in range(32):
        row = []
        for x in range(32):
            wave = math.sin((2 * x + y) * 0.45 + phase * math.pi / 2) * 0.5 + 0.5
            level = int(140 + 110 * wave)
            row.append((level // 4, level * 9 // 10, level, 255))
        rows.append(row)
    return rows


def stun_effect(data):
    """The skin a stunned figure shimmers with ("Stun Effect")."""
    folder = os.path.join(data, "Sequences", "-Stun Effect")
    write_sequence(folder, [stun_shimmer(phase) for phase in range(4)], 12, class_name="CSequence")


def guard_model(data):
    trooper(data, GUARD_MODEL, body=GUARD_BODY)
    for name in USE_SEQUENCES:
        use_sequence(os.path.join(data, "Models", GUARD_MODEL, "-" + name), body=GUARD_BODY)
    fall_sequences(os.path.join(data, "Models", GUARD_MODEL), GUARD_BODY)
    write_text(os.path.join(data, "Models", GUARD_MODEL, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=" + GUARD_MODEL, "\tDefault Sequence=Idle",
                "\tMove/Turn Speed=360", "\tHit Points=%d" % GUARD_HIT_POINTS, bounds_poly(6, -6), "}"])


def pick_up_pack(out, part):
    """The process's activity: walk up to the crate and take a beacon, which
    only a member already carrying one may."""
    def give():
        out.values([("Inventory Item Definition", ITEM), ("Count", 1)])

    def sound():
        out.values([("Sound", "!None.wav"), ("Position", "$Trigger")])

    def body():
        out.values(AI_BASE_FIELDS + [("Destination", "$Trigger"), ("Offset", "0.000000,0.000000"),
                                     ("Starting Action", ""), ("Finished", 0), ("Move Finished", 0),
                                     ("Failed Path", 0)])
        move_behaviour(out, part, "Move Behavior")
        out.values([("Make New Home", 0), ("Play Ratio", 0), ("Time To Try To Move", 0), ("Set Facing Angle", 0),
                    ("Turn Sequence Name", "Idle"), ("Need to Call Start", 1), ("Radius", PICK_UP_RADIUS),
                    ("Y to X Ratio", "0.712766"), ("Check LOS", 0)])
        out.nested("Item to Give", "CGiveInventoryItemDefinitionAction", (part, "pack"), give)
        out.value("Must Have Item", 1)
        out.nested("Sound to Play", "CPlaySoundAction", (part, "sound"), sound)
        out.values([("Test Pickup Action", ""), ("Succeed Pickup Action", ""), ("Fail Pickup Action", "")])
    out.nested("Process Activity", "CGotoRadiusAndGiveItemAI", (part, "pick up"), body)


def use_process(out, part):
    def body():
        out.values([("Process Type", "Use"), ("Process Cursor", ""), ("Can't Use Cursor", ""),
                    ("Required Selected Item", "!None"), ("Required Item In Inventory", "!None"),
                    ("Hint Item In Inventory", "!None"), ("Default Use Sound", "!None.wav"),
                    ("Allow Multiple Members", 0), ("Execute if Hovering", 0), ("Always Use Target Under Cursor", 0),
                    ("Use On Others If Empty", 0)])
        out.array("Process Activity", [lambda: pick_up_pack(out, part)])
        out.value("Debug Process", 0)
    out.nested("Process", "CProcess", (part, "use"), body)


def process_list(out, part):
    def body():
        out.values(AI_BASE_FIELDS + [("Hot Spot", "")])
        out.array("Process", [lambda: use_process(out, part)])
    out.nested("Activity", "CProcessListAI", (part, "processes"), body)


def supply_map():
    level = Map("Supply", 640, 480, "Two squad members and a crate that gives a beacon to a member carrying one.",
                lambda x, y: 120 + 3 * ((2 * x + y) % 4), 71)
    level.starts.append(level.place("CEntityBase", "Start 1", 1, 1))
    level.parts.append(SquadMember("Trooper", 64, 200))
    level.parts.append(SquadMember("Scout", 64, 280))
    crate = level.place("CEntityAnimated", "Supply Crate", CRATE_X // 64, CRATE_Y // 64)
    crate.ais.append(process_list)
    return level


def write_process_types(data):
    folder = os.path.join(data, "Process Types")
    os.makedirs(folder, exist_ok=True)
    for name in ["!None", "Use"]:
        with open(os.path.join(folder, name + ".txt"), "wb") as f:
            f.write(b"CProcessTypeListHolder\r\n{\r\n}\r\n")


def main():
    data = data_folder()
    write_process_types(data)
    squad_member_model(data)
    team_member_model(data)
    guard_model(data)
    stun_effect(data)
    write_levels(data, [supply_map()])


if __name__ == "__main__":
    main()
