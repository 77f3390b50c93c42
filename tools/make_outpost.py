#!/usr/bin/env python3
"""Writes the models of the campaign's outpost and its map's parts (the map
itself is written with its mission by make_missions.py):

  Models/Sentinel/   the figure in orange: the skeleton-driven sentinel
  Models/Keeper/     the figure in purple: the keeper of the beacon
  Models/Drone/      the figure in steel blue: the shielded drone
  Models/Gatekeeper/ the figure in yellow: the gatekeeper
  Models/Courier/    the figure in cyan: the courier between two posts
  Models/Worker/     the figure in brown: the workers who take the crates' spots
  Models/Escort/     the figure in pink: the captain's escorts
  Models/Shield Shimmer/
    -Idle/           the drone's shield: a ring of blue light, 8 frames

Each figure has the walk, run and crouch sequences of "Trooper"
(make_sprites.py) and the hit points of the guard.

The outpost (outpost_map): the team comes in at the west end of a lane that
runs east to a wall across the map, whose one door, the gate, opens when a
member steps on the gate's plate west of it. North of the lane, in turn:

  the captain "Captain" (a "Guard") walks the parade ground's path to and fro
  with its two escorts "Escort 1" and "Escort 2" keeping their places behind
  it (a patrol formation each);
  the courier "Courier" walks from the west post to the east post and back,
  waiting a second at each (a series of go-to and wait AIs, repeated);
  the three workers "Worker 1" to 3 spread over the three crates' spots, the
  first free spot each (a go-to-targets AI each, over the same spots);
  the gatekeeper "Gatekeeper" walks its round by the wall while the gate is
  closed; once it is open he walks to his post by the crates (a simultaneous
  AI of two while AIs, whose conditions ask whether the gate is closed or
  open; the second's child a go-to AI).
South of the lane:

  the sentinel "Sentinel" (the skeleton AI) walks its beat; a member it sees
  within its sight says so (its transition on acquiring a target), it
  pursues her, and on catching her (its Attack state begins) the beacon is
  lost: the mission fails;
  the drone "Drone" stands by the lane with an adaptive shield: each hit
  of a damage type raises its shield's level for that type, and once full,
  the shield shimmers and takes the hits whole (its hit points outlast the
  blaster's hits until then).
East of the gate the keeper "Keeper" (the game's form of the skeleton AI),
who sees and hears, walks its beat by the beacon and comes for a member it
finds; the beacon's plate there wins.

Usage: make_outpost.py [data folder]   (default: data/ beside tools/)
"""
import os

from data_folder import data_folder
from make_control_room import action, actions, objective_status, plate, said
from make_doorway import Door
from make_maps import Area, Map, Walker, place_team_spawn_point, rectangle
from make_patrol_walk import PathPolygon, path_ai
from make_road import read_template
from make_sprites import bounds_poly, render, trooper, write_sequence, write_text
from sprite_shapes import ring
from make_supply import GUARD_HIT_POINTS

MAP_NAME = "Outpost"
TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ai_templates")
SHIMMER_MODEL = "Shield Shimmer"
SHIMMER_FRAMES = 8

DRONE_HIT_POINTS = 200
# The figures and their colours.
FIGURES = {"Sentinel": (210, 130, 40), "Keeper": (130, 60, 160), "Drone": (70, 110, 180),
           "Gatekeeper": (200, 180, 50), "Courier": (60, 170, 170), "Worker": (130, 95, 55),
           "Escort": (200, 100, 140)}

SPAWN_CELLS = [(1, 2), (1, 3), (1, 4)]
LANE = rectangle(64, 208, 592, 272)
WALL_X = 400
GATE_AT = (WALL_X + 16, 240)
GATE_PLATE = rectangle(344, 208, 392, 272)
BEACON_PLATE = rectangle(448, 208, 512, 272)
# North of the lane: the parade ground's path, the courier's posts, the
# workers and their crates' spots, the gatekeeper's round and post.
PARADE = [(168, 48), (328, 48)]
ESCORT_OFFSETS = [(-26, -18), (-26, 18)]
WEST_POST = (160, 104)
EAST_POST = (336, 104)
COURIER_WAIT = 1
WORKERS_AT = [(136, 160), (136, 184), (160, 184)]
SPOTS_AT = [(224, 168), (272, 168), (320, 168)]
GATE_ROUND = [(376, 64), (376, 176)]
GATE_POST = (256, 120)
# South of the lane: the sentinel's beat and the drone's.
SENTINEL_BEAT = [(152, 350), (328, 350)]
SENTINEL_SIGHT = 70
SENTINEL_CATCH = 28
DRONE_AT = (300, 292)
# East of the gate: the keeper's beat by the beacon.
KEEPER_BEAT = [(488, 296), (488, 360)]
KEEPER_SIGHT = 140


def template(name):
    return read_template(os.path.join(TEMPLATES, name + ".txt"))


def write_template(out, owner, field, class_name, tag, overrides=None, path=()):
    """An object of the class in the owner's field, as a new one writes it
    (tools/ai_templates/<class>.txt); overrides gives entries, by their path
    of names, a writer (of the writer, the owner and the entry's name) or a
    value of their own."""
    _, entries = template(class_name)

    def tree(entries, path):
        for name, value, children in entries:
            here = path + (name,)
            if here in overrides:
                given = overrides[here]
                if callable(given):
                    given(out, owner, name)
                else:
                    out.value(name, given)
            elif children is None:
                out.value(name, value)
            elif value == "Array":
                out.block(name, value, lambda children=children, here=here: tree(children, here))
            else:
                out.nested(name, value, (owner, tag) + here, lambda children=children, here=here: tree(children, here))

    overrides = overrides or {}
    out.nested(field, class_name, (owner, tag), lambda: tree(entries, path))


def nested_ai(writer):
    """An override that writes an AI writer (of the writer, owner and field) in the entry."""
    return lambda out, owner, name: writer(out, owner, name)


def ai_array(writers):
    """An override that writes an array of AIs, each an item "AI"."""
    def write(out, owner, name):
        out.array(name, [lambda writer=writer: writer(out, owner, "AI") for writer in writers])
    return write


def walk_path(path_name):
    return lambda out, owner, field: path_ai(path_name, "Loop", field)(out, owner)


def go_to(destination, tag):
    """A go-to AI that walks to the named part; its done action reports "AI Done"."""
    return lambda out, owner, field: write_template(out, owner, field, "CGoToAI", tag,
                                                    {("Destination",): destination})


def wait(seconds, tag):
    return lambda out, owner, field: write_template(out, owner, field, "CWaitAI", tag,
                                                    {("Time To Wait",): seconds})


def door_test(class_name, tag):
    """A condition action that asks whether the gate is closed (or open)."""
    def write(out, owner, name):
        action(out, name, class_name, (owner, tag), [("Door Name", "Gate")])
    return write


def while_gate(class_name, child, tag):
    return lambda out, owner, field: write_template(out, owner, field, "CWhileAI", tag, {
        ("Condition to test",): door_test(class_name, tag + " test"),
        ("What to do while waiting",): nested_ai(child)})


def courier_ai(out, part):
    """To the west post, a second's wait, to the east post, a second's wait, again."""
    write_template(out, part, "Activity", "CSeriesAI", "series", {
        ("AIs",): ai_array([go_to("West Post", "west"), wait(COURIER_WAIT, "wait west"), go_to("East Post", "east"),
                            wait(COURIER_WAIT, "wait east")]),
        ("When Done",): "Repeat Series"})


def worker_ai(out, part):
    write_template(out, part, "Activity", "CGotoTargetsAI", "spots",
                   {("Target",): ",".join("Spot %d" % n for n in range(1, len(SPOTS_AT) + 1))})


def gatekeeper_ai(out, part):
    """While the gate is closed, his round; once it is open, to his post."""
    write_template(out, part, "Activity", "CSimultaneousAIsAI", "both", {
        ("AIs",): ai_array([while_gate("CIsDoorClosedAction", walk_path("Gate Round"), "closed"),
                            while_gate("CIsDoorOpenAction", go_to("Gate Post", "post"), "open")])})


def escort_ai(offset):
    def write(out, part):
        write_template(out, part, "Activity", "CPatrolFormationAI", "formation", {
            ("Who To Follow",): "Captain", ("Offset From Target",): "%f,%f" % offset})
    return write


def captain_ai(out, part):
    path_ai("Parade", "Loop")(out, part)


def sighting_transitions(trigger, name, line):
    """A skeleton AI's one transition: on sight of a target (per the trigger)
    it acquires it and the member it found says the line."""
    def transitions(out, owner, field):
        def seen():
            out.value("Trigger", trigger)
            out.value("From State", "Any")
            out.value("To State", "Target Acquired")
            said(out, owner, line)("Action")
            out.value("IsDone", 0)
        out.array(field, [lambda: out.nested("Array Item", "CSkeletonTransition", (owner, name), seen)], "Array Count")
    return transitions


def sentinel_ai(out, part):
    """It walks its beat and sees members within its sight; the member it
    finds says so; catching her loses the beacon."""
    write_template(out, part, "Activity", "CSkeletonAI", "skeleton", {
        ("Patrol AI",): walk_path("South Beat"),
        ("Target Type", "Max Distance"): SENTINEL_SIGHT,
        ("Target Type", "Valid Targets"): "Player",
        ("Max Dist",): SENTINEL_CATCH,
        ("Attack Start Action",): lambda out, owner, name: objective_status(out, owner, "Beacon", "Failed")(name),
        ("Transition",): sighting_transitions("Every Time", "spotted", "M07 Spotted")})


def keeper_ai(out, part):
    """It walks its beat by the beacon, sees and hears; the member it finds says so."""
    write_template(out, part, "Activity", "COrvaneSkeletonAI", "skeleton", {
        ("Patrol AI",): walk_path("Keeper Beat"),
        ("Target Type", "Max Distance"): KEEPER_SIGHT,
        ("Target Type", "Valid Targets"): "Player",
        ("Transition",): sighting_transitions("Once Per New Target", "found", "M07 Keeper")})


def shield_ai(out, part):
    """The adaptive shield whose shimmer is the outpost's own model."""
    write_template(out, part, "Activity", "CShieldAI", "shield",
                   {("Render Effect", "Model"): SHIMMER_MODEL, ("Render Effect", "Sequence"): "Idle"})


class Figure(Walker):
    """An enemy figure of one of the outpost's models."""

    def __init__(self, model, name, x, y, ais=()):
        Walker.__init__(self, name, x, y, ais)
        self.model = model


def gate_opened(out, owner):
    actions(out, "Enter Action", (owner, "gate"), [
        lambda field: action(out, field, "COpenDoorAction", (owner, "open gate"),
                             [("Door Name", "Gate"), ("Delay Between Doors", 0)]),
        objective_status(out, owner, "Gate"),
        said(out, owner, "M07 Gate Open"),
    ])


def beacon_reached(out, owner):
    objective_status(out, owner, "Beacon")("Enter Action")


def outpost_map(prop):
    """The map; prop makes a model standing to be seen (make_missions.py's Prop)."""
    level = Map(MAP_NAME, 640, 480, "The outpost: a lane east to a gated wall and the beacon beyond it; guards of "
                "every kind keep the ground on both sides of the lane.",
                lambda x, y: 118 + 4 * ((x + 3 * y) % 4), 83)
    level.starts = [place_team_spawn_point(level, number, column, row)
                    for number, (column, row) in enumerate(SPAWN_CELLS, 1)]
    level.parts.append(Area("CFreeRangePoly", "North Wall", rectangle(WALL_X, 0, WALL_X + 32, 208)))
    level.parts.append(Area("CFreeRangePoly", "South Wall", rectangle(WALL_X, 272, WALL_X + 32, 480)))
    level.parts.append(Door("Gate", *GATE_AT))
    level.parts.append(plate("Gate Plate", GATE_PLATE, gate_opened))
    level.parts.append(plate("Beacon Plate", BEACON_PLATE, beacon_reached))
    level.parts.append(prop("Relay Beacon", "Beacon", 480, 200))
    # North of the lane.
    captain = Figure("Guard", "Captain", PARADE[0][0], PARADE[0][1], [captain_ai])
    level.parts.append(captain)
    level.parts.append(PathPolygon("Parade", PARADE))
    for number, offset in enumerate(ESCORT_OFFSETS, 1):
        level.parts.append(Figure("Escort", "Escort %d" % number, PARADE[0][0] + offset[0], PARADE[0][1] + offset[1],
                                  [escort_ai(offset)]))
    level.parts.append(prop("Relay Console", "West Post", *WEST_POST))
    level.parts.append(prop("Relay Console", "East Post", *EAST_POST))
    level.parts.append(Figure("Courier", "Courier", WEST_POST[0] + 24, WEST_POST[1], [courier_ai]))
    for number, (x, y) in enumerate(SPOTS_AT, 1):
        level.parts.append(prop("Crate", "Spot %d" % number, x, y))
    for number, (x, y) in enumerate(WORKERS_AT, 1):
        level.parts.append(Figure("Worker", "Worker %d" % number, x, y, [worker_ai]))
    level.parts.append(Figure("Gatekeeper", "Gatekeeper", GATE_ROUND[0][0], GATE_ROUND[0][1], [gatekeeper_ai]))
    level.parts.append(PathPolygon("Gate Round", GATE_ROUND))
    level.parts.append(prop("Marker", "Gate Post", *GATE_POST))
    # South of the lane.
    level.parts.append(Figure("Sentinel", "Sentinel", SENTINEL_BEAT[0][0], SENTINEL_BEAT[0][1], [sentinel_ai]))
    level.parts.append(PathPolygon("South Beat", SENTINEL_BEAT))
    level.parts.append(Figure("Drone", "Drone", DRONE_AT[0], DRONE_AT[1], [shield_ai]))
    # East of the gate.
    level.parts.append(Figure("Keeper", "Keeper", KEEPER_BEAT[0][0], KEEPER_BEAT[0][1], [keeper_ai]))
    level.parts.append(PathPolygon("Keeper Beat", KEEPER_BEAT))
    level.parts.append(Area("CWayPointsPolygon", "Lane", LANE))
    level.parts.append(Area("CWayPointsPolygon", "North Side", rectangle(64, 24, 392, 208)))
    level.parts.append(Area("CWayPointsPolygon", "South Side", rectangle(64, 272, 392, 400)))
    level.parts.append(Area("CWayPointsPolygon", "East Yard", rectangle(448, 64, 600, 416)))
    return level


def shimmer_frame(step):
    """A ring of blue light that swells and fades."""
    grow = step / (SHIMMER_FRAMES - 1)
    outer = 10 + 5 * grow
    fade = int(255 * (1.0 - 0.6 * grow))
    colour = (60 * fade // 255 + 20, 140 * fade // 255 + 40, 255 * fade // 255)
    return render([(ring(16, 16, outer, outer - 3), colour)])


def shimmer_model(data):
    folder = os.path.join(data, "Models", SHIMMER_MODEL)
    write_sequence(os.path.join(folder, "-Idle"), [shimmer_frame(step) for step in range(SHIMMER_FRAMES)], 4)
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=" + SHIMMER_MODEL, "\tDefault Sequence=Idle", "}"])


def figure_models(data):
    for model, body in FIGURES.items():
        trooper(data, model, body=body)
        write_text(os.path.join(data, "Models", model, "Properties.txt"),
                   ["CModel", "{", "\tPrintable Name=" + model, "\tDefault Sequence=Idle", "\tMove/Turn Speed=360",
                    "\tHit Points=%d" % (DRONE_HIT_POINTS if model == "Drone" else GUARD_HIT_POINTS), bounds_poly(6, -6), "}"])


def main():
    data = data_folder()
    figure_models(data)
    shimmer_model(data)


if __name__ == "__main__":
    main()
