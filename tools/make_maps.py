#!/usr/bin/env python3
"""Writes the project's own maps into data/Levels as text object files
("Levels/<name>.qop", one CLayerSaveData each), byte for byte as the game
writes them back, so that a map read and written again is the same file:

  Test.qop  1280 x 960: a grass plain crossed by a sandy track, rocky
            outcrops in two corners; four team start points at the track's
            west end, way marks along it, a blinking beacon at its east end
            (always updated), a lookout that keeps its surroundings
            updated. The map to start play on.
  Tiny.qop  640 x 480: one start point on grass, nothing else.
  Demo.qop  960 x 896: the map decorations on show. Lightning arcs
            between two pylons and strikes over the rocks; two beacons carry
            point-of-interest AIs that put them on the game's minimap; below
            them a renderable polygon of every render type and a rippling pond
            (the water warp "Pond" of tools/make_water.py).
  Sparks.qop 640 x 480: a start point and two emitters in its view: a
            fountain of bouncing sparks ("Spark", "Sparks.wav" per burst,
            "Bounce.wav" per bounce) and a vent of swirling smoke ("Smoke").
  Walls.qop 640 x 480: a start point and the overlay walker "Trooper"
            (tools/make_sprites.py) west of a long wall with a block beside
            it; a way-point area north of the wall and one south of it, so
            that walkers find their way round. The map the squad's movement
            is tried on.

Parts are entities of the project's own model "Marker" (data/Models); the
ground is a "Plasma Ground" over the project's textures Sand, Grass and Rock
(data/Textures, tools/make_textures.py), lowest elevations first. Every part
stands at the centre of a 64-pixel grid cell, small enough to stay inside it,
and the parts are written in the order the game's grid writes them (cell
columns west to east, each north to south).

Usage: tools/make_maps.py [data folder]   (default: data/ beside tools/)
"""

import math
import os

from data_folder import data_folder
from make_textures import Lcg

CELL = 64
TEXTURES = ["Sand", "Grass", "Rock"]
MODEL = "Marker"



class Part:
    """An entity of the model placed at the centre of grid cell (column, row)."""

    def __init__(self, class_name, name, column, row, stationary=True):
        self.class_name = class_name
        self.name = name
        self.column = column
        self.row = row
        self.stationary = stationary
        self.monitored = False
        self.ais = []
        # Whether it stands in the way of movers and sight.
        self.collides = True

    @property
    def x(self):
        return self.column * CELL + CELL // 2

    @property
    def y(self):
        return self.row * CELL + CELL // 2


class Outline:
    """A part that is a polygon: points in map pixels, closed by repeating
    the first; filed in the grid by the top-left cell of its bounding box."""

    def __init__(self, class_name, name, points):
        self.class_name = class_name
        self.name = name
        self.points = list(points) + [points[0]]
        self.monitored = False
        self.ais = []
        self.column = min(x for x, _ in self.points) // CELL
        self.row = min(y for _, y in self.points) // CELL


class Polygon(Outline):
    """A renderable polygon."""

    # The game writes an enumeration over a table as an entry's name: every
    # polygon names a texture and a warp, so that the file reads back the same.
    def __init__(self, name, render_type, points, static_texture="Water", animated_texture="", warp_effect="Pond"):
        Outline.__init__(self, "CRenderablePolygon", name, points)
        self.render_type = render_type
        self.static_texture = static_texture
        self.animated_texture = animated_texture
        self.warp_effect = warp_effect

    @property
    def stationary(self):
        # Animated and warped polygons change every frame: never baked into tiles.
        return self.render_type not in ("Animated Texture", "Warped")


class Area(Outline):
    """A free-range polygon without a model: a wall ("CFreeRangePoly", which
    blocks walkers) or a way-point area ("CWayPointsPolygon", whose outline
    the game lines with way points)."""

    stationary = True

    @property
    def blocks(self):
        return self.class_name == "CFreeRangePoly"

    # Way-point areas are scenery in play: never active, never in the way.
    @property
    def collides(self):
        return self.blocks

    @property
    def active(self):
        return self.blocks

    def write(self, out):
        # A wall shows as the shadow it casts: a drawn polygon that blocks.
        if self.collides:
            write_polygon(out, _Shown(self, self.name, "Shadow"), class_name="CRenderablePolygon", collideable=1)
            return
        out.value("Level Part", self.class_name)
        out.open(self)
        write_layer_part_fields(out, self, visible=0, collideable=int(self.collides), active=int(self.active))
        out.value("Polygon", ", ".join("%d, %d" % point for point in self.points))
        if not self.blocks:
            out.value("Insertion Priority", "Secondary")
        out.close()
        # A trigger's area (a drawn polygon runs no AIs) is shown by a tinted
        # mat of its outline beside it. Way-point areas and paths, neither in
        # the way nor active, guide walkers only and are never drawn.
        if self.active:
            write_polygon(out, _Shown(self, self.name + " Mat", "Trans Blue"), class_name="CRenderablePolygon")


class _Shown:
    """The drawn polygon of an area: its outline, name and render type."""

    def __init__(self, area, name, render_type):
        self.name = name
        self.points = area.points
        self.render_type = render_type
        self.stationary = True
        self.monitored = False
        self.ais = area.ais if name == area.name else []


class Walker:
    """The overlay walker "Trooper" (tools/make_sprites.py), no overlay worn,
    standing with its centre at (x, y); its 12 x 12 shape's corner is its
    position. Its AIs are writers like those of write_layer_part_fields; the names of
    the item definitions in items are what it carries, each a new item of
    the class item_classes gives it."""

    class_name = "CEntityOverlayWalking"
    model = "Trooper"
    stationary = False
    items = ()
    item_classes = {}

    def __init__(self, name, x, y, ais=()):
        self.name = name
        self.x, self.y = x - 6, y - 6
        self.monitored = False
        self.ais = list(ais)
        self.column = self.x // CELL
        self.row = self.y // CELL

    def write(self, out):
        out.value("Level Part", self.class_name)
        out.open(self)
        write_layer_part_fields(out, self, has_hit_points=1)
        write_entity_fields(out, self.model, self.x, self.y, "Idle")
        write_animated_fields(out, self)
        out.values([("Came From Map", ""), ("Came From Position X", 0), ("Came From Position Y", 0), ("Friction", 0),
                    ("Velocity X", 0), ("Velocity Y", 0), ("Acceleration X", 0), ("Acceleration Y", 0)])

        def item(name):
            return lambda: out.nested("Inventory Item", self.item_classes[name], (self, "item", name),
                                      lambda: write_carried_item_fields(out, name))

        def inventory():
            out.array("Inventory List", [item(name) for name in self.items])
            out.array("Discovered Items", [])
            out.array("Disposed Items", [])
            out.value("Cur Focus Index", 4294967295)
        out.nested("Inventory", "CInventory", (self, "inventory"), inventory)
        out.values([("Home Pos X", 0), ("Home Pos Y", 0), ("Weapons Use Amo", 0), ("LastDischargePosX", 0),
                    ("LastDischargePosY", 0), ("LastDischargeDefIndex", -1), ("LastDischargeSequenceName", ""),
                    ("Waiting For Discharge", 0), ("Still Shooting", 0), ("Movement Speed", "Walk"),
                    ("Overlay Model", "!Unknown Model")])
        self.write_own_fields(out)
        out.close()

    def write_own_fields(self, out):
        """What a walker of a derived class adds after the walker's fields."""


def write_carried_item_fields(out, definition):
    """A new energy weapon item of the definition, as a carrier's inventory
    writes it: charged full, set to kill."""
    out.values([("Definition Index", definition), ("Current Delay", 0), ("Broadcaster", ""), ("Enhance Time", 0),
                ("Currently Using", 0), ("Is On Overload", 0), ("Overload Time", 0), ("Max Overload Time", 0),
                ("Weapon Setting", "Kill"), ("Current Energy", 100)])


class AnimatedEntity:
    """An animated entity of a model centred at (x, y), standing still in the
    given sequence with its AIs; filed by the top-left cell of its shape,
    which reaches half_width and half_height from the centre."""

    class_name = "CEntityAnimated"

    def __init__(self, model, name, x, y, sequence, ais, half_width, half_height):
        self.model = model
        self.name = name
        self.x, self.y = x, y
        self.sequence = sequence
        self.stationary = True
        self.monitored = False
        self.ais = list(ais)
        self.column = (x - half_width) // CELL
        self.row = (y - half_height) // CELL

    def write(self, out):
        out.value("Level Part", self.class_name)
        out.open(self)
        write_layer_part_fields(out, self)
        write_entity_fields(out, self.model, self.x, self.y, self.sequence)
        write_animated_fields(out, self)
        out.close()


def rectangle(left, top, right, bottom):
    return [(left, top), (right, top), (right, bottom), (left, bottom)]


class Monitor:
    def __init__(self, part, half_width, half_height):
        self.part = part
        self.half_width = half_width
        self.half_height = half_height
        part.monitored = True


class Map:
    def __init__(self, name, width, height, description, elevation, seed):
        self.name = name
        self.width = width
        self.height = height
        self.description = description
        self.elevation = elevation  # (corner x, corner y) -> 0..255
        self.seed = seed
        self.parts = []
        self.starts = []
        self.monitors = []

    def place(self, *args, **kwargs):
        part = Part(*args, **kwargs)
        self.parts.append(part)
        return part


class ObjectText:
    """The game's text object form: tab-indented name=value lines ended by
    CR LF, object IDs given in the order objects are first written or
    referenced, and the list of referenced IDs at the end."""

    def __init__(self):
        self.lines = []
        self.depth = 0
        self.ids = {}
        self.referenced = []

    def id_of(self, key):
        if key not in self.ids:
            self.ids[key] = len(self.ids) + 1
        return self.ids[key]

    def line(self, text):
        self.lines.append("\t" * self.depth + text)

    def value(self, name, value):
        self.line("%s=%s" % (name, value))

    def values(self, pairs):
        for name, value in pairs:
            self.value(name, value)

    def open(self, key):
        self.line("{")
        self.depth += 1
        self.value("Object ID", "0x%08X" % self.id_of(key))

    def open_block(self, name, value):
        """A field whose value opens a block of lines without an object ID
        (an array's, or a description's object); close() ends it."""
        self.value(name, value)
        self.line("{")
        self.depth += 1

    def close(self):
        self.depth -= 1
        self.line("}")

    def block(self, name, value, body):
        self.open_block(name, value)
        body()
        self.close()

    def nested(self, name, class_name, key, body=None):
        self.value(name, class_name)
        self.open(key)
        if body:
            body()
        self.close()

    def array(self, name, items, count_field="Item Count"):
        """An array of the items, each written by its function; some classes
        read their count from "Array Count"."""
        def body():
            self.value(count_field, len(items))
            for item in items:
                item()
        self.block(name, "Array", body)

    def reference(self, name, key, class_name):
        ident = self.id_of(key)
        if ident not in self.referenced:
            self.referenced.append(ident)
        self.value(name, "0x%08X (%s)" % (ident, class_name))

    def text(self):
        return "".join(line + "\r\n" for line in self.lines)

    def finish(self):
        """The file's bytes, the reference list's place filled in."""
        body = self.text()
        listing = "Referenced Objects\r\n{\r\n\t%d\r\n" % len(self.referenced)
        listing += "".join("\t0x%08X\r\n" % ident for ident in self.referenced) + "}\r\n"
        placeholder = "Referenced Object List Location=0x%08X" % 0xFEEDFACE
        location = "Referenced Object List Location=0x%08X" % len(body.encode("ascii"))
        return (body.replace(placeholder, location, 1) + listing).encode("ascii")


def place_team_spawn_point(level, number, column, row):
    """The team's numbered spawn point: a marker on the ground where a member
    comes in, which she and the others walk over."""
    part = level.place("CEntityBase", "Tavrel Spawn Point %d" % number, column, row)
    part.collides = False
    return part


def write_layer_part_fields(out, part, visible=1, collideable=1, has_hit_points=0, active=1):
    """What every layer part writes first, with its AIs; a part that
    collides stands at its full height."""
    out.value("Name", part.name)
    out.value("Child List", "")
    out.values([("Visible", visible), ("Collideable", collideable), ("Half Height", 0), ("Full Height", collideable),
                ("Tries To Collide", 0), ("Has Hit Points", has_hit_points), ("Stationary", int(part.stationary)),
                ("Active", active), ("Is Temporarily Excluded", 0), ("Is Marked For Deletion", 0),
                ("Occludes Sound", 0), ("AI", "")])
    out.array("Activity", [lambda ai=ai: ai(out, part) for ai in part.ais])
    out.value("Category", "")
    out.value("Current Target", "")
    out.value("Targeting Point", "0.000000,0.000000")
    if part.monitored:
        # A monitored part has its monitor list among its listeners.
        out.nested("Broadcaster", "CBroadcaster", (part, "broadcaster"),
                   lambda: out.array("Listener", [lambda: out.reference("Listener", "monitors",
                                                                        "CUpdateMonitorList")]))
    else:
        out.value("Broadcaster", "")


def write_part(out, part):
    if hasattr(part, "write"):
        part.write(out)
        return
    out.value("Level Part", part.class_name)
    out.open(part)
    write_layer_part_fields(out, part, collideable=int(part.collides))
    write_entity_fields(out, MODEL, part.x, part.y, "Idle")
    if part.class_name == "CEntityAnimated":
        write_animated_fields(out, part)
    out.close()


def write_entity_fields(out, model, x, y, sequence):
    """Where an entity of a model stands and the sequence it shows."""
    out.values([("Model", model), ("Position X", x), ("Position Y", y), ("Rendering Height", 0),
                ("Rendering Height Float", 0), ("Cur Sequence", sequence)])


def write_polygon(out, polygon, class_name=None, collideable=0, active=1):
    """A renderable polygon; its texture and warp default to the names every
    polygon writes, so that the file reads back the same."""
    out.value("Level Part", class_name or polygon.class_name)
    out.open(polygon)
    write_layer_part_fields(out, polygon, collideable=collideable, active=active)
    out.value("Polygon", ", ".join("%d, %d" % point for point in polygon.points))
    out.values([("On Ground", 1), ("Render Type", polygon.render_type), ("YSort", 0), ("Cur Frame", 0),
                ("Animated Texture", getattr(polygon, "animated_texture", "")),
                ("Static Texture", getattr(polygon, "static_texture", "Water")),
                ("Warp Effect", getattr(polygon, "warp_effect", "Pond"))])
    out.close()


def write_level_part(out, part):
    if isinstance(part, Polygon):
        write_polygon(out, part)
    else:
        write_part(out, part)


def write_animated_fields(out, part):
    """What an animated entity adds: damage, facing, frame and its behaviour stack."""
    out.values([("Cur Damage", 0), ("Destroyed Action", ""), ("Default Death Type", "!None"),
                ("Show Health If Player", 1), ("Play Ratio", 0), ("Facing Angle", 0),
                ("Start FacingAngle", 0), ("Updates Since Relocate", 0), ("Current Frame", 0),
                ("Created By", "")])

    def stack():
        out.value("InProcess", 0)
        out.value("Blocking Priority", "Idle")
    out.nested("BehaviorStack", "CEntityBehaviorStack", (part, "behaviours"), stack)
    out.value("Has Seperate Upper Body", 0)


def write_terrain(out, level):
    across = (level.width + CELL - 1) // CELL
    down = (level.height + CELL - 1) // CELL
    random = Lcg(level.seed)
    out.value("Blending", "0.25")
    out.value("Num Textures", len(TEXTURES))
    for i, name in enumerate(TEXTURES):
        out.value("Texture %d" % i, name)
    for y in range(down):
        out.value("Elevations Row %d" % y, "".join("%02X" % level.elevation(x, y) for x in range(across)))
    for y in range(down):
        out.value("Seeds Row %d" % y, "".join("%02X" % random.next(256) for _ in range(across)))


def write_map(level):
    out = ObjectText()
    out.line("CLayerSaveData")
    out.line("{")
    out.depth = 1
    out.value("Referenced Object List Location", "0x%08X" % 0xFEEDFACE)
    out.value("Object ID", "0x%08X" % out.id_of("record"))
    out.value("Custom Map Properties", "")
    out.value("Width", level.width)
    out.value("Height", level.height)
    out.nested("Action Queue", "CActionQueue", "action queue", lambda: out.array("Items", []))
    out.value("Has Begin Been Called", 0)
    out.value("Map Description", level.description)
    out.value("First Fire Action", "")
    out.value("First Load Action", "")
    out.value("Environment Type", "Generic")
    out.value("Rolloff", 5)
    out.value("Environment Size", "7.5")
    out.value("View Position", "0.000000,0.000000")
    out.value("Int View Position", "0,0")
    out.value("Partial File Name", level.name)

    def team(start):
        return lambda: out.nested("Team Info", "CTeamInfo", ("team", start),
                                  lambda: (out.value("Spawn Point Name", start.name),
                                           out.value("Model Type", MODEL)))

    out.array("Team Info", [team(start) for start in level.starts])
    out.array("Ambient Sounds", [])
    out.value("Shake Time", 0)
    out.value("Max Shake Time", 0)
    envelope(out, "Pixels To Shake", "CLengthEnvelope", "shake", 0)
    out.value("Last Shake Delta", "0.000000,0.000000")
    out.value("Active Paths", "")
    out.value("Path Data", "")

    def monitor(entry):
        return lambda: out.nested("Update Monitor Item", "CUpdateMonitorInfo", entry,
                                  lambda: (out.reference("Update Part", entry.part, entry.part.class_name),
                                           out.value("Half Width", entry.half_width),
                                           out.value("Half Height", entry.half_height)))

    out.nested("Monitor", "CUpdateMonitorList", "monitors",
               lambda: out.array("Monitor List", [monitor(entry) for entry in level.monitors]))
    in_grid_order = sorted(level.parts, key=lambda part: (part.column, part.row))
    out.nested("Tree List", "CSortList2D", "grid", lambda: [write_level_part(out, part) for part in in_grid_order])
    out.nested("Plasma Ground", "CPlasmaTileMap", "terrain", lambda: write_terrain(out, level))
    out.depth = 0
    out.line("}")
    return out.finish()


def track_row(x):
    """Where the sandy track runs, in corner rows, at corner column x."""
    return 7.5 + 2.5 * math.sin(x * 0.3)


def test_elevation(x, y):
    """Grass at about 128; the track dips to sand, the outcrops rise to rock."""
    height = 128 + 10 * math.sin(x * 1.3 + y * 0.7) + 8 * math.cos(y * 1.1 - x * 0.5)
    height -= 120 * max(0.0, 1.0 - abs(y - track_row(x)) / 2.0)
    for cx, cy, radius in [(17.0, 2.0, 4.5), (2.0, 13.0, 4.0)]:
        d = math.hypot(x - cx, y - cy)
        height += 120 * max(0.0, 1.0 - d / radius)
    return max(0, min(255, int(round(height))))


def envelope(out, name, class_name, key, start):
    """An envelope that holds its start value (speed 0), as written before
    its emitter first starts."""
    out.nested(name, class_name, key,
               lambda: out.values([("Start Value", number(start)), ("End Value", 0), ("Speed", 0),
                                   ("Ending Behavior", "Stop at end"), ("Current Value", 0), ("Using Start", 1),
                                   ("Direction", 1)]))


class Emitter:
    """A particle emitter ("CGenericParticleSystemAI") attached to its part:
    bursts per second, the cone (degrees), the emitter's height, the speed and
    the age with their variances, the particles' model and AI (written by
    particle_ai), and the sounds of a burst."""

    def __init__(self, **settings):
        self.__dict__.update(settings)

    def __call__(self, out, part):
        def body():
            out.values(AI_BASE_FIELDS)
            envelope(out, "Outer Cone Angle", "CConeAngleEnvelope", (part, "outer cone"), self.outer_cone)
            envelope(out, "Inner Cone Angle", "CConeAngleEnvelope", (part, "inner cone"), 0)
            envelope(out, "Face Angle", "CFacingAngleEnvelope", (part, "face"), 0)
            envelope(out, "Cone Trajectory", "CTrajectoryEnvelope", (part, "trajectory"), self.trajectory)
            out.value("Burst Frequency", number(self.frequency))
            out.value("Burst Frequency Variance", number(self.frequency_variance))
            out.value("Num Bursts To Stop After", 0)
            out.nested("Start Point Type", "CPointParticleStartPositionType", (part, "start shape"))
            out.values([("Orient To Parent's Rotation", 0), ("X Offset", 0), ("Y Offset", 0),
                        ("Height", self.height)])
            envelope(out, "Speed", "CSpeedEnvelope", (part, "speed"), self.speed)
            out.value("Speed Variance", number(self.speed_variance))
            envelope(out, "Age", "CTimeEnvelope", (part, "age"), self.age)
            out.value("Age Variance", number(self.age_variance))
            out.value("Use Particle As Shot", 0)
            out.array("Particles", [lambda: out.nested("Particles", "CParticleInfo", (part, "info"), info)])
            out.values([("NumBursts", 0), ("CurFrequency", 0), ("Enabled", 1),
                        ("Choose Sound Based On Burst", 0)])
            out.array("Sounds", [lambda sound=sound: out.value("Sounds", sound) for sound in self.sounds])

        def info():
            out.value("Model", self.model)
            out.nested("AI", self.ai_class, (part, "particle ai"), lambda: particle_ai(out, self.ai_fields))
            out.values([("Animated", 1), ("Obey Sequence FPS", 1), ("Tries To Collide", self.collides),
                        ("Collidable", 0), ("Num Particles", self.count),
                        ("Num Particles Variance", self.count_variance)])

        out.nested("Activity", "CGenericParticleSystemAI", (part, "emitter"), body)


# The fields every AI writes first, as a new AI holds them.
AI_BASE_FIELDS = [("SubAI", ""), ("Marked For Deletion", 0), ("Broadcaster", ""), ("AI Instigator", ""),
                  ("AI Trigger", "")]


def particle_ai(out, own_fields):
    """A particle AI template: the base's fields (set by the emitter for each
    copy), then the class's own."""
    out.values(AI_BASE_FIELDS + [("X Center Pos", 0), ("Y Center Pos", 0), ("Z Center Pos", 0), ("Animated", 0),
                                 ("Obey Sequence FPS", 0), ("Y To X Ratio", 0)])
    out.values(own_fields)


def add_emitters(level):
    """The spark fountain and the smoke vent north of the start points, in
    the view that opens on them (their particles are always updated)."""
    fountain = level.place("CEntityBase", "Spark Fountain", 3, 5)
    fountain.ais.append(Emitter(outer_cone=25, trajectory=65, frequency=3, frequency_variance=1, height=8,
                                speed=90, speed_variance=20, age=1.5, age_variance=0.3, model="Spark",
                                ai_class="CGravityParticleAI", collides=1, count=4, count_variance=2,
                                ai_fields=[("Gravity", number(9.8)), ("Bounce Sound", "Bounce.wav"),
                                           ("Use Velocity to Advance Frames", 0), ("Bounced Last Frame", 0),
                                           ("Gravity Constant", 0)],
                                sounds=["Sparks.wav"]))
    vent = level.place("CEntityBase", "Smoke Vent", 5, 5)
    vent.ais.append(Emitter(outer_cone=20, trajectory=80, frequency=2, frequency_variance=0, height=4, speed=20,
                            speed_variance=5, age=3, age_variance=0.5, model="Smoke", ai_class="CSwirlParticleAI",
                            collides=0, count=1, count_variance=0,
                            ai_fields=[("Angular Velocity", number(1.5)), ("Angular Velocity Variance", number(0.5)),
                                       ("Rotate Velocity", 0), ("Current Angular Velocity", 0)],
                            sounds=[]))


def test_map():
    level = Map("Test", 1280, 960, "A small test map: a sandy track across a grass plain between two rocky outcrops.",
                test_elevation, 23)
    for i, (column, row) in enumerate([(1, 7), (1, 8), (2, 7), (2, 8)]):
        level.starts.append(level.place("CEntityBase", "Start %d" % (i + 1), column, row))
    for i, column in enumerate([5, 9, 13]):
        # A cell's centre lies half a corner past its corner.
        level.place("CEntityBase", "Waymark %d" % (i + 1), column, int(track_row(column + 0.5) - 0.5))
    beacon = level.place("CEntityAnimated", "Beacon", 18, int(track_row(18.5) - 0.5), stationary=False)
    lookout = level.place("CEntityBase", "Lookout", 16, 2)
    level.monitors.append(Monitor(beacon, 0, 0))
    level.monitors.append(Monitor(lookout, 160, 120))
    return level


def sparks_map():
    level = Map("Sparks", 640, 480, "Particles on show: a fountain of bouncing sparks and a vent of swirling smoke.",
                lambda x, y: 120 + 4 * ((x + 2 * y) % 3), 7)
    level.starts.append(level.place("CEntityBase", "Start 1", 1, 2))
    add_emitters(level)
    return level


def tiny_map():
    level = Map("Tiny", 640, 480, "The smallest playable map: one start point on grass.",
                lambda x, y: 120 + 4 * ((x + y) % 3), 5)
    level.starts.append(level.place("CEntityBase", "Start 1", 4, 3))
    return level


def number(value):
    """A float as the game writes it ("%g")."""
    return "%g" % value


class Lightning:
    """A lightning part: a bolt from (x, y) raised by z to the point x length
    across and y length less height down. Filed by its outline's box, so its
    first grid cell is that of the box's top-left corner."""

    class_name = "CLightningLayerPart"

    def __init__(self, name, x, y, z, x_length, y_length, height, width, min_segment_length):
        self.name = name
        self.x, self.y, self.z = x, y, z
        self.x_length, self.y_length, self.height = x_length, y_length, height
        self.width = width
        self.min_segment_length = min_segment_length
        # The bolt changes every frame: never baked into the ground.
        self.stationary = False
        self.monitored = False
        self.ais = []

    def corners(self):
        sx, sy = self.x, self.y - self.z
        dx, dy = self.x_length, self.y_length - self.height
        wx, wy = -dy * self.width, dx * self.width
        return [(sx + wx, sy + wy), (sx - wx, sy - wy), (sx + dx + wx, sy + dy + wy), (sx + dx - wx, sy + dy - wy)]

    @property
    def column(self):
        return max(0, int(round(min(x for x, _ in self.corners())))) // CELL

    @property
    def row(self):
        return max(0, int(round(min(y for _, y in self.corners())))) // CELL

    def write(self, out):
        out.value("Level Part", self.class_name)
        out.open(self)
        write_layer_part_fields(out, self)
        for name, value in [("X", self.x), ("Y", self.y), ("Z", self.z), ("X Length", self.x_length),
                            ("Y Length", self.y_length), ("Height", self.height), ("Width", self.width),
                            ("Min Segment Length", self.min_segment_length)]:
            out.value(name, number(value))
        out.close()


def point_of_interest_ai(out, part):
    """The AI that keeps its part on the game's minimap; its layer is learnt
    when play starts."""
    out.nested("Activity", "CMiniMapPointOfInterestAI", (part, "point of interest"),
               lambda: out.values(AI_BASE_FIELDS + [("Layer Index", 4294967295)]))


def add_lightning_and_points_of_interest(level):
    """Two bolts (one between the pylons, one tilted over the rocks) and two
    beacons that mark themselves on the minimap."""
    level.place("CEntityBase", "West Pylon", 3, 4)
    level.place("CEntityBase", "East Pylon", 7, 4)
    level.parts.append(Lightning("Pylon Arc", 3 * CELL + CELL // 2, 4 * CELL + CELL // 2, 24, 4 * CELL, 0, 0,
                                 0.25, 6))
    level.parts.append(Lightning("Rock Strike", 9 * CELL + 20, 7 * CELL + 10, 120, 30, 60, 0, 0.4, 5))
    for name, column, row in [("North Beacon", 5, 1), ("South Beacon", 9, 7)]:
        beacon = level.place("CEntityBase", name, column, row)
        beacon.ais.append(point_of_interest_ai)


def demo_elevation(x, y):
    """Grass with a rocky rise in the south-east and sand in the north-west."""
    height = 128 + 6 * math.sin(x * 0.9 + y * 0.4)
    height += 110 * max(0.0, 1.0 - math.hypot(x - 10.0, y - 8.0) / 4.0)
    height -= 110 * max(0.0, 1.0 - math.hypot(x - 1.0, y - 1.0) / 3.5)
    return max(0, min(255, int(round(height))))


def add_polygons_and_water(level, left, top):
    """A renderable polygon of every render type in two rows of four, each in
    a cell block of its own from cell (left, top), and a pond of rippling
    water beside them."""
    kinds = [("Black", {}), ("Shadow", {}), ("Trans Blue", {}), ("Trans Green", {}), ("Trans Red", {}),
             ("Textured", {"static_texture": "Rock"}), ("Animated Texture", {}), ("Warped", {})]
    for i, (render_type, textures) in enumerate(kinds):
        x = (left + 2 * (i % 4)) * CELL + 8
        y = (top + 2 * (i // 4)) * CELL + 8
        points = [(x, y), (x + 100, y + 12), (x + 90, y + 104), (x + 6, y + 92)]
        level.parts.append(Polygon("%s Polygon" % render_type, render_type, points, **textures))
    x = (left + 9) * CELL + 4
    y = top * CELL + 12
    pond = [(x, y + 40), (x + 60, y), (x + 150, y + 20), (x + 170, y + 110), (x + 90, y + 170), (x + 10, y + 130)]
    level.parts.append(Polygon("Pond", "Warped", pond))


def demo_map():
    level = Map("Demo", 960, 896, "The map decorations on show: lightning, points of interest, polygons of every "
                "render type and a rippling pond.", demo_elevation, 31)
    level.starts.append(level.place("CEntityBase", "Start 1", 1, 7))
    add_lightning_and_points_of_interest(level)
    add_polygons_and_water(level, 2, 9)
    return level


def walls_map():
    level = Map("Walls", 640, 480, "Walls to walk round: a long wall and a block, with way points north and "
                "south of the wall.", lambda x, y: 124 + 6 * ((x * 3 + y) % 4), 41)
    level.starts.append(level.place("CEntityBase", "Start 1", 1, 2))
    level.parts.append(Walker("Trooper", 160, 200))
    level.parts.append(Area("CFreeRangePoly", "Long Wall", rectangle(288, 96, 352, 384)))
    level.parts.append(Area("CFreeRangePoly", "Block", rectangle(480, 352, 560, 416)))
    level.parts.append(Area("CWayPointsPolygon", "North Way", rectangle(224, 32, 416, 72)))
    level.parts.append(Area("CWayPointsPolygon", "South Way", rectangle(224, 408, 416, 448)))
    return level


def write_levels(data, levels):
    """Writes each map as "Levels/<name>.qop" in the data folder."""
    folder = os.path.join(data, "Levels")
    os.makedirs(folder, exist_ok=True)
    for level in levels:
        with open(os.path.join(folder, level.name + ".qop"), "wb") as f:
            f.write(write_map(level))


def main():
    write_levels(data_folder(), [test_map(), tiny_map(), demo_map(), walls_map(), sparks_map()])


if __name__ == "__main__":
    main()
