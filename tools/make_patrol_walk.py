#!/usr/bin/env python3
"""Writes the project's patrol map into data/:

  Levels/Patrol.qop     640 x 480: a block in the middle of a yard whose
                        ground is sand in the west half and rock in the east
                        half, and the overlay walker "Sentry"
                        (tools/make_sprites.py) at the north-west corner of
                        the path polygon "Beat", a rectangle round the block
                        that blocks nothing and is never drawn. The sentry's
                        path AI walks the beat's corners in a loop, west to
                        east along the north side first. A second walker,
                        "Scout", stands on the sand west of the block.

The map is written with the text form and part writers of make_maps.py, so
it reads back byte for byte.

Usage: tools/make_patrol_walk.py [data folder]   (default: data/ beside tools/)
"""

import os
import sys

from make_maps import AI_BASE_FIELDS, Area, Map, Walker, rectangle, write_map

BEAT = rectangle(160, 112, 480, 368)


def move_behaviour(out, owner):
    """A move behaviour as a new path AI holds it: path finding on, nothing planned."""
    def path():
        for name, value in [("Start Point", "0,0"), ("End Point", "0,0"), ("Length", 0), ("Max Dist To Travel", 0),
                            ("Num Failed Paths", 0), ("Max Failed Paths", 0), ("Pos To Move Index", 0),
                            ("Dist So Far", 0), ("Path", "")]:
            out.value(name, value)

    def body():
        for name, value in [("Old Stationary Flag", 0), ("Angle To Turn To", 0), ("Play Ratio", 1),
                            ("Smooth Turning", 0), ("Do Path Finding", 1), ("Finished", 1), ("Failed Last Path", 1),
                            ("Move To Rate", 0), ("CurTargetNormalX", 0), ("CurTargetNormalY", 0)]:
            out.value(name, value)
        out.nested("Path Finding Params", "CWayPointPath", (owner, "path"), path)
        for name, value in [("Pos Moving From", "0.000000,0.000000"), ("Final Dest", "0.000000,0.000000"),
                            ("Cur Dest Move To", "0.000000,0.000000"), ("Last Neg Dist", 0),
                            ("NumTimesLostGound", 0)]:
            out.value(name, value)
        out.nested("Path Collide Checker", "CPathCollideChecker", (owner, "checker"))
    out.nested("Moving", "CEntityBehaviorMoveToPos", (owner, "move"), body)


def path_ai(path_name, order, field="Activity"):
    """The writer of a path AI that walks the named polygon in that order,
    held in the owner's field of that name."""
    def write(out, part):
        def body():
            for name, value in AI_BASE_FIELDS + [("Path Poly", path_name), ("Order", order),
                                                 ("Ignore last point", 0), ("End of path action", ""),
                                                 ("TimeBeforCanReviseData", 0),
                                                 ("Revise Point", "0.000000,0.000000"), ("Revising Data", 0),
                                                 ("Target Point", 0)]:
                out.value(name, value)
            move_behaviour(out, part)
        out.nested(field, "CPatrolPathAI", (part, "path ai"), body)
    return write


class PathPolygon(Area):
    """A free-range polygon that is only a path: neither drawn, active nor in
    anybody's way."""

    def __init__(self, name, points):
        Area.__init__(self, "CFreeRangePoly", name, points)

    def write(self, out):
        out.value("Level Part", self.class_name)
        out.open(self)
        out.value("Name", self.name)
        out.value("Child List", "")
        for name, value in [("Visible", 0), ("Collideable", 0), ("Half Height", 0), ("Full Height", 0),
                            ("Tries To Collide", 0), ("Has Hit Points", 0), ("Stationary", 1), ("Active", 0),
                            ("Is Temporarily Excluded", 0), ("Is Marked For Deletion", 0), ("Occludes Sound", 0),
                            ("AI", "")]:
            out.value(name, value)
        out.array("Activity", [])
        out.value("Category", "")
        out.value("Current Target", "")
        out.value("Targeting Point", "0.000000,0.000000")
        out.value("Broadcaster", "")
        out.value("Polygon", ", ".join("%d, %d" % point for point in self.points))
        out.close()


def patrol_map():
    level = Map("Patrol", 640, 480, "A beat to patrol: a sentry walks a path polygon round a block in a yard.",
                lambda x, y: 24 + 4 * ((2 * x + y) % 4) if x < 5 else 228 + 4 * ((2 * x + y) % 4), 53)
    level.starts.append(level.place("CEntityBase", "Start 1", 1, 1))
    level.parts.append(Walker("Sentry", BEAT[0][0], BEAT[0][1], [path_ai("Beat", "Loop")]))
    level.parts.append(Walker("Scout", 208, 240))
    level.parts.append(Area("CFreeRangePoly", "Block", rectangle(256, 176, 384, 304)))
    level.parts.append(PathPolygon("Beat", BEAT))
    return level


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                              "data")
    folder = os.path.join(data, "Levels")
    os.makedirs(folder, exist_ok=True)
    level = patrol_map()
    with open(os.path.join(folder, level.name + ".qop"), "wb") as f:
        f.write(write_map(level))


if __name__ == "__main__":
    main()
