#!/usr/bin/env python3
"""Writes the proving ground, the map of the campaign's fourth mission, and
the models that stand on it:

  Levels/Mission 04/Range.qop   640 x 480: the team comes in at the west end
                                of a lane that runs east to the vault. On the
                                lane lie a box of grenades and a medkit to be
                                picked up; north of it a pond ("Obstacle
                                Water"), south of it a pit ("Obstacle Pit"),
                                both flat (a throw flies over them and lands
                                in them), where a thrown grenade is lost; the
                                team comes in west of the lane's start, clear
                                of the map's west edge; a guard stands
                                north-east, to be taken over; the vault's
                                trigger "Vault" at the lane's east end wins,
                                the tripwire "Tripwire" south-east of the pit
                                fails the mission.
  Models/Remote Mine/           a placed mine: a dark disc with a red lamp,
                                1 hit point, goes off into "Blast"; its
                                default entity is destructible, because the
                                Detonate button sets off only parts that
                                can be destroyed
  Models/Grenade Box/           the grenades lying on the lane: a green box
                                with three grenade tops
  Models/Medkit Box/            the medkit lying on the lane: a white box with
                                a red cross

The map is written with the text form and part writers of make_maps.py.
make_missions.py writes the mission around it (its description, its texts,
the vault's and the tripwire's objective actions).

Usage: tools/make_range.py [data folder]   (default: data/ beside tools/)
"""
import os

from data_folder import data_folder
from make_maps import AI_BASE_FIELDS, Area, Map, Outline, Walker, rectangle, write_entity_fields, \
    write_layer_part_fields
from make_sprites import bounds_poly, box, circle, render, write_sequence, write_text

RANGE_MAP = "Range"
# Where the team comes in, west of the lane (grid cells).
RANGE_SPAWN_CELLS = [(1, 2), (1, 3), (1, 4)]
LANE_TOP, LANE_BOTTOM = 176, 272
# What lies on the lane to be picked up, by item definition.
PICKUPS = [("Grenade", "Grenade Box", 176, 224), ("Medkit", "Medkit Box", 176, 256)]
POND = rectangle(224, 48, 320, 144)
PIT = rectangle(224, 304, 320, 368)
GUARD_AT = (416, 120)
VAULT = rectangle(448, 192, 512, 256)
TRIPWIRE = rectangle(352, 304, 416, 368)

MINE_MODEL = "Remote Mine"


class Ground(Outline):
    """A drawn stretch of ground of an entity category (water, a pit): in
    the walkers' way, and where a thrown thing that lands on it is lost.
    Never baked into the ground's tiles: a thrown item is aimed at it as at
    a part."""

    def __init__(self, name, render_type, points, category):
        Outline.__init__(self, "CRenderablePolygon", name, points)
        self.render_type = render_type
        self.category = category
        self.stationary = False
        self.static_texture = "Water"
        self.animated_texture = ""
        self.warp_effect = "Pond"

    def write(self, out):
        out.value("Level Part", self.class_name)
        out.open(self)
        write_layer_part_fields(out, self, collideable=1)
        # Flat: in a walker's way, but a throw flies over it and lands in it.
        at = out.lines.index("\t" * out.depth + "Full Height=1", len(out.lines) - 30)
        out.lines[at] = "\t" * out.depth + "Full Height=0"
        # The category replaces the empty one the common fields wrote.
        at = len(out.lines) - 1
        while not out.lines[at].endswith("Category="):
            at -= 1
        out.lines[at] += self.category
        out.value("Polygon", ", ".join("%d, %d" % point for point in self.points))
        out.values([("On Ground", 1), ("Render Type", self.render_type), ("YSort", 0), ("Cur Frame", 0),
                    ("Animated Texture", self.animated_texture), ("Static Texture", self.static_texture),
                    ("Warp Effect", self.warp_effect)])
        out.close()


class Pickup:
    """An item lying on the map: a model that members walk through and that
    hands its item definition's default item to the first who does."""

    class_name = "CEntityBase"
    stationary = True

    def __init__(self, definition, model, x, y):
        self.definition = definition
        self.model = model
        self.name = model
        self.x, self.y = x, y
        self.monitored = False
        self.ais = [self.pickup_ai]
        self.column = x // 64
        self.row = y // 64

    def pickup_ai(self, out, part):
        def body():
            out.values(AI_BASE_FIELDS)
            out.values([("Normal Item", self.definition), ("Special Item", ""), ("Pickup Effect", "!Unknown Model"),
                        ("Who Can Pick Up", "Player")])
        out.nested("Activity", "CPickupAI", (part, "pickup"), body)

    def write(self, out):
        out.value("Level Part", self.class_name)
        out.open(self)
        write_layer_part_fields(out, self)
        # It is touched by the members who walk through it.
        at = out.lines.index("\t" * out.depth + "Tries To Collide=0", len(out.lines) - 30)
        out.lines[at] = "\t" * out.depth + "Tries To Collide=1"
        write_entity_fields(out, self.model, self.x, self.y, "Idle")
        out.close()


def range_map(spawn_points, vault_trigger, tripwire_trigger):
    """The proving ground; the caller adds the team's spawn points and the
    triggers' actions (writers of make_missions.py)."""
    level = Map(RANGE_MAP, 640, 480, "The proving ground: a lane from the team's spawn points east to the vault, "
                "grenades and a medkit lying on it, a pond north and a pit south of it, a guard standing north-east "
                "and a tripwire south-east.", lambda x, y: 124 + 4 * ((2 * x + y) % 3), 67)
    spawn_points(level, RANGE_SPAWN_CELLS)
    for definition, model, x, y in PICKUPS:
        level.parts.append(Pickup(definition, model, x, y))
    level.parts.append(Ground("Pond", "Warped", POND, "Obstacle Water"))
    level.parts.append(Ground("Pit", "Black", PIT, "Obstacle Pit"))
    level.parts.append(Walker("Guard", *GUARD_AT))
    level.parts.append(Area("CWayPointsPolygon", "Lane", rectangle(64, LANE_TOP, 528, LANE_BOTTOM)))
    level.parts.append(Area("CWayPointsPolygon", "East Side", rectangle(336, 48, 528, 400)))
    level.parts.append(vault_trigger("Vault", VAULT))
    level.parts.append(tripwire_trigger("Tripwire", TRIPWIRE))
    return level


def mine_model(data):
    folder = os.path.join(data, "Models", MINE_MODEL)
    write_sequence(os.path.join(folder, "-Idle"),
                   [render([(circle(16, 22, 9), (60, 60, 50)), (circle(16, 22, 6), (100, 95, 70)),
                            (circle(16, 19, 3), (240, 40, 40))])], 1)
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Remote Mine", "\tDefault Sequence=Idle", "\tHit Points=1",
                "\tExplosion=Blast", "\tDeath Sound=Crash.wav", bounds_poly(8, -6),
                "\tDefault Entity=CEntityDestructable", "\t{", "\t}", "}"])


def pickup_models(data):
    def model(name, shapes):
        folder = os.path.join(data, "Models", name)
        write_sequence(os.path.join(folder, "-Idle"), [render(shapes)], 1)
        write_text(os.path.join(folder, "Properties.txt"),
                   ["CModel", "{", "\tPrintable Name=" + name, "\tDefault Sequence=Idle", bounds_poly(10, -8), "}"])
    model("Grenade Box", [(box(5, 16, 27, 30), (60, 90, 50)), (circle(10, 15, 4), (90, 130, 70)),
                          (circle(16, 15, 4), (90, 130, 70)), (circle(22, 15, 4), (90, 130, 70))])
    model("Medkit Box", [(box(6, 12, 26, 30), (235, 235, 235)), (box(14, 15, 18, 27), (200, 30, 30)),
                         (box(10, 19, 22, 23), (200, 30, 30))])


def main():
    data = data_folder()
    mine_model(data)
    pickup_models(data)


if __name__ == "__main__":
    main()
