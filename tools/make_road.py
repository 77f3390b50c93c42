#!/usr/bin/env python3
"""Writes the project's squad member with footsteps and the map of one
event's road into data/:

  Models/Footman/       the figure of "Trooper" (tools/make_sprites.py)
                        whose walk, run and crouch sequences put a foot down
                        on frames 0 and 2: each such frame runs a footstep
                        action (the sound of the ground under it and, for a
                        squad member, a footstep noise that enemies hear)
  Levels/Road.qop       640 x 480: a wall across the map whose one gap holds
                        the closed door "Door" with its door AI. West of it
                        the squad member "Scout" (a "Footman") stands at the
                        west end of a lane that leads past the door's console
                        "Console", an oval trigger (48 x 24 pixels) that
                        answers to the scout and opens the door half a second
                        after it is entered. East of the wall the enemy
                        "Guard" (a "Trooper") with the faction AI patrols
                        the corners of the path polygon "Beat", south along
                        its west side first. Way-point
                        areas lead along the lane, through the doorway and
                        round the east yard.

The faction AI is written as the game writes a new one (tools/faction_ai.txt,
the text form of a new faction AI) with the path AI as its patrol AI. The map
is written with the text form and part writers of make_maps.py, so it reads
back byte for byte.

Usage: tools/make_road.py [data folder]   (default: data/ beside tools/)
"""

import os

from data_folder import data_folder
from make_doorway import Door, open_door
from make_maps import Area, Map, Walker, rectangle, write_levels
from make_patrol_walk import PathPolygon, path_ai
from make_sprites import trooper
from make_trigger_walk import TriggerArea, entering_trigger

LANE_Y = 240
# Walked south along its west side first, so that the guard turns its back on
# the doorway as it passes it, and west along its north side, where the wall
# hides the lane.
BEAT = [(496, 144), (496, 336), (592, 336), (592, 144)]
# The frames of a four-frame step on which a foot comes down.
FOOTFALL_FRAMES = (0, 2)
TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "faction_ai.txt")


def footsteps(sequence):
    """The animation triggers of a moving sequence: a footstep on each footfall frame."""
    if sequence not in ("Walk", "Run", "Crouch"):
        return []
    lines = ["Trigger=Array", "{", "\tArray Count=4"]
    for frame in range(4):
        lines += ["\tArray Item=CAnimationTrigger", "\t{"]
        if frame in FOOTFALL_FRAMES:
            lines += ["\t\tAction=CAddFootstepAndSoundBySurfaceTypeAction", "\t\t{",
                      "\t\t\tFootstep Noise=CAddFootstepNoiseAction", "\t\t\t{", "\t\t\t\tAge=1", "\t\t\t}", "\t\t}"]
        else:
            lines += ["\t\tAction="]
        lines += ["\t\tTrigger Forward=1", "\t\tTrigger Reverse=0", "\t}"]
    return lines + ["}"]


def read_template(path):
    """The text form of an object as a tree: (name, value, children) with
    children None for a plain value, else the entries of its block."""
    with open(path) as f:
        lines = [line.rstrip("\r\n").strip("\t") for line in f]

    def block(i):
        entries = []
        while lines[i] != "}":
            name, _, value = lines[i].partition("=")
            if i + 1 < len(lines) and lines[i + 1] == "{":
                children, i = block(i + 2)
                entries.append((name, value, children))
            else:
                entries.append((name, value, None))
                i += 1
        return entries, i + 1

    assert lines[1] == "{"
    entries, _ = block(2)
    return lines[0], entries


def write_tree(out, owner, entries, overrides, path=()):
    """Writes template entries as the game writes them in a map: every object
    block with its ID; the writer in overrides for a path replaces that entry."""
    for name, value, children in entries:
        here = path + (name,)
        if here in overrides:
            overrides[here](out, owner, name)
        elif children is None:
            out.value(name, value)
        elif value == "Array":
            out.block(name, value, lambda: write_tree(out, owner, children, overrides, here))
        else:
            out.nested(name, value, (owner, "faction ai") + here,
                       lambda children=children, here=here: write_tree(out, owner, children, overrides, here))


def find_entry(entries, path):
    """The template entry (name, value, children) at the path of names."""
    for name, value, children in entries:
        if name == path[0]:
            return (name, value, children) if len(path) == 1 else find_entry(children, path[1:])
    raise KeyError(path)


def faction_ai(out, part, valid_targets="", retreat_at=None, retreat_radius=0, beat="Beat", values=None,
               patrol=None):
    """A new faction AI whose Patrol state walks the beat (or runs the AI
    that patrol writes, a function of the writer, owner and field); it looks for
    targets of the given categories (a new one's: none, so it only hears).
    With retreat_at, damage that leaves that percentage of health or less
    sends it to Retreat, where it runs from its target as its Run Away state
    does, about retreat_radius pixels at a time. values gives other fields
    their own values, by their path of names (("Patrol", "Time to Patrol"))."""
    class_name, entries = read_template(TEMPLATE)

    def patrol_ai(out, owner, name):
        path_ai(beat, "Loop", name)(out, owner)

    if patrol is not None:
        patrol_ai = patrol

    def targets(out, owner, name):
        out.value(name, valid_targets)

    overrides = {("Patrol", "Patrol AI"): patrol_ai, ("Targeting", "Valid Targets"): targets}
    for path, value in (values or {}).items():
        find_entry(entries, path)
        overrides[path] = lambda out, owner, name, value=value: out.value(name, value)
    if retreat_at is not None:
        _, run_class, run_entries = find_entry(entries, ("RunAway", "RunAway AI"))
        here = ("Retreat", "Retreat AI")

        def retreat_ai(out, owner, name):
            radius = {here + ("Radius",): lambda out, owner, name: out.value(name, retreat_radius)}
            out.nested(name, run_class, (owner, "faction ai") + here,
                       lambda: write_tree(out, owner, run_entries, radius, here))

        overrides[here] = retreat_ai
        overrides[("Retreat At Percent",)] = lambda out, owner, name: out.value(name, retreat_at)
    out.nested("Activity", class_name, (part, "faction ai"), lambda: write_tree(out, part, entries, overrides))


def delayed_door_opening(out, owner):
    """An entering action that delays, then its child opens the door half a
    second later."""
    def delay():
        open_door(out, owner, "Next Action")
        out.value("Delay", 0.5)
        out.value("Forget Trigger", 0)
    out.nested("Enter Action", "CDelayAction", (owner, "delay"), delay)


# The console's oval: entered by the scout, it opens the door.
console_trigger = entering_trigger("CTouchingOvalTriggerAI", delayed_door_opening, walker="Scout",
                                   shape_fields=[("X Radius", 24), ("YX Ratio", 0.5)])


class Footman(Walker):
    model = "Footman"


def road_map():
    level = Map("Road", 640, 480, "The road of one event: a squad member steps on a door's console, the door "
                "opens, and a guard patrolling beyond it hears the member's footsteps.",
                lambda x, y: 122 + 5 * ((x + 3 * y) % 4), 59)
    level.starts.append(level.place("CEntityBase", "Start 1", 1, 1))
    level.parts.append(Footman("Scout", 96, LANE_Y))
    level.parts.append(TriggerArea("Console", rectangle(348, LANE_Y - 4, 356, LANE_Y + 4), console_trigger))
    level.parts.append(Area("CFreeRangePoly", "North Wall", rectangle(400, 0, 432, 208)))
    level.parts.append(Area("CFreeRangePoly", "South Wall", rectangle(400, 272, 432, 480)))
    level.parts.append(Door("Door", 416, LANE_Y))
    level.parts.append(Walker("Guard", BEAT[0][0], BEAT[0][1], [faction_ai]))
    level.parts.append(PathPolygon("Beat", BEAT))
    level.parts.append(Area("CWayPointsPolygon", "Lane", rectangle(48, 208, 368, 272)))
    level.parts.append(Area("CWayPointsPolygon", "Through The Door", rectangle(336, 224, 512, 256)))
    level.parts.append(Area("CWayPointsPolygon", "East Yard", rectangle(464, 112, 624, 368)))
    return level


def main():
    data = data_folder()
    trooper(data, "Footman", footsteps)
    write_levels(data, [road_map()])


if __name__ == "__main__":
    main()
