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

from data_folder import data_folder
from make_maps import AI_BASE_FIELDS, Area, Map, Walker, rectangle, write_levels

BEAT = rectangle(160, 112, 480, 368)


def move_behaviour(out, owner, field="Moving"):
    """A move behaviour as a new AI holds it, before its first walk: path
    finding on, nothing planned; held in the owner's field of that name."""
    def path():
        out.values([("Start Point", "0,0"), ("End Point", "0,0"), ("Length", 0), ("Max Dist To Travel", 0),
                    ("Num Failed Paths", 0), ("Max Failed Paths", 0), ("Pos To Move Index", 0), ("Dist So Far", 0),
                    ("Path", "")])

    def body():
        out.values([("Old Stationary Flag", 0), ("Angle To Turn To", 0), ("Play Ratio", 1), ("Smooth Turning", 0),
                    ("Do Path Finding", 1), ("Finished", 1), ("Failed Last Path", 1), ("Move To Rate", 0),
                    ("CurTargetNormalX", 0), ("CurTargetNormalY", 0)])
        out.nested("Path Finding Params", "CWayPointPath", (owner, "path"), path)
        out.values([("Pos Moving From", "0.000000,0.000000"), ("Final Dest", "0.000000,0.000000"),
                    ("Cur Dest Move To", "0.000000,0.000000"), ("Last Neg Dist", 0), ("NumTimesLostGound", 0)])
        out.nested("Path Collide Checker", "CPathCollideChecker", (owner, "checker"))
    out.nested(field, "CEntityBehaviorMoveToPos", (owner, "move"), body)


def path_ai(path_name, order, field="Activity"):
    """The writer of a path AI that walks the named polygon in that order,
    held in the owner's field of that name."""
    def write(out, part):
        def body():
            out.values(AI_BASE_FIELDS + [("Path Poly", path_name), ("Order", order), ("Ignore last point", 0),
                                         ("End of path action", ""), ("TimeBeforCanReviseData", 0),
                                         ("Revise Point", "0.000000,0.000000"), ("Revising Data", 0),
                                         ("Target Point", 0)])
            move_behaviour(out, part)
        out.nested(field, "CPatrolPathAI", (part, "path ai"), body)
    return write


class PathPolygon(Area):
    """A free-range polygon that is only a path: neither drawn, active nor in
    anybody's way."""

    collides = False
    active = False

    def __init__(self, name, points):
        Area.__init__(self, "CFreeRangePoly", name, points)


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
    write_levels(data_folder(), [patrol_map()])


if __name__ == "__main__":
    main()
