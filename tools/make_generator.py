#!/usr/bin/env python3
"""Writes the models of the campaign's generator yard, its map's parts and
the lines its scenes speak (the map and its mission are written with the
other missions by make_missions.py; the rules' banter by make_menus.py):

  Models/Pylon/      a lattice mast with a glowing insulator, 1 frame
    -Idle/
  Models/Generator/  a humming generator: a housing with a turning fan
    -Idle/           whose light flickers, 2 frames, auto-animated
  Models/Vent/       a floor grate, 1 frame
    -Idle/
  Models/Drill/      a drilling rig on a tripod, 1 frame
    -Idle/

The generator yard (generator_map): the team comes in at the west end of a
lane that runs east to the generator. Along it, in turn:

  the overlook's plate, whose first touch starts a camera script: the view
  glides east to the generator, where the member who stepped on it says
  what she sees (the dialog window with her portrait and voice), waits,
  and glides back to the overlook; the actors are paused meanwhile;
  the yard's plate, whose first touch plays a screenplay: three members
  speak one after another (a line whose speaker is not on the team falls to
  another), the game paused until the last line is read; its finished
  action completes the talk's objective;
  the vent's plate before the smoking vent south of the lane, whose first
  touch plays the rules' next banter (two members' quick exchange);
  the generator's plate, which wins.

North of the lane lightning arcs between two pylons; the every-touching
oval trigger under the arc (its area shown red on the ground) strikes each
part that walks into it: the member is hurt and says so, and the mission
fails a few seconds later. The generator hums (an ambient-sound device) and throws sparks (a
particle system); the vent blows smoke (another); south of the lane a
drilling rig's landscape device raises the ground round it to rock.

Usage: make_generator.py [data folder]   (default: data/ beside tools/)
"""
import math

from data_folder import data_folder
from make_control_room import Seen, action, actions, objective_status, plate, said
from make_maps import (AI_BASE_FIELDS, Area, Emitter, Lightning, Map, ObjectText, number, place_team_spawn_point,
                       rectangle, write_layer_part_fields, write_polygon)
from make_sprites import bounds_poly, box, circle, polygon, render, write_idle_model
from make_trigger_walk import TriggerArea

MAP_NAME = "Generator Yard"
MISSION = "Mission 08"
SCRIPT = "Mission Texts"
PYLON_MODEL = "Pylon"
GENERATOR_MODEL = "Generator"
VENT_MODEL = "Vent"
DRILL_MODEL = "Drill"

# (line name, text): the voice-over of a line is "<line name>.wav".
LINES = [
    ("M08 Brief 1", "The relay's power comes from a generator yard where a storm never ends."),
    ("M08 Brief 2", "Walk the lane to the generator and keep clear of the lightning between the pylons."),
    ("M08 Debrief 1", "The generator is ours and the campaign is over. Well done, squad."),
    ("M08 Generator", "There it is: the generator, throwing sparks."),
    ("M08 Reach", "Reach the generator at the lane's east end."),
    ("M08 Talk", "Hear the squad out in the yard."),
    ("M08 Lobby", "Cross the generator yard to its generator."),
    ("M08 Talk 1", "Hold on. Does anyone else hear that hum?"),
    ("M08 Talk 2", "The generator. It has run alone for years."),
    ("M08 Talk 3", "Then let us be the ones who switch it off."),
    ("M08 Banter 1", "Smoke from the vent. Mind your lungs."),
    ("M08 Banter 2", "I have breathed worse in the depot."),
    ("M08 Struck", "The lightning! I am hit!"),
]

# Where the team comes in (grid cells): 96, 160 to 96, 288, west of the lane.
SPAWN_CELLS = [(1, 2), (1, 3), (1, 4)]
LANE = rectangle(64, 208, 512, 272)
NORTH_SIDE = rectangle(64, 144, 448, 208)
OVERLOOK_PLATE = rectangle(160, 208, 208, 272)
YARD_PLATE = rectangle(272, 208, 320, 272)
VENT_PLATE = rectangle(368, 208, 416, 272)
GENERATOR_PLATE = rectangle(440, 208, 488, 272)
GENERATOR_AT = (464, 176)
VENT_AT = (392, 304)
DRILL_AT = (224, 352)
# The pylons north of the lane and the arc between them, a bolt raised
# ARC_HEIGHT over the ground; the every-touching oval under it, ARC_RADIUS
# across and half of that north to south.
WEST_PYLON_AT = (224, 104)
EAST_PYLON_AT = (352, 104)
ARC_HEIGHT = 24
ARC_CENTRE = (288, 112)
ARC_RADIUS = 72
ARC_RATIO = 0.5
# How long after the strike the mission fails, seconds.
STRIKE_DELAY = 3
# The camera script: the glide to the generator and its wait, and the glide
# back to the overlook.
PAN_SECONDS = 2
WAIT_SECONDS = 2
RETURN_SECONDS = 1.5
# The drill raises the ground round it towards rock, so many units a second.
DRILL_TARGET = 250
DRILL_RATE = 30
DRILL_SIZE = (192, 128)


def pylon_model(data):
    steel, glow = (150, 150, 160), (140, 220, 255)
    frame = render([(polygon([(10, 30), (16, 4), (22, 30), (19, 30), (16, 12), (13, 30)]), steel),
                    (box(11, 20, 21, 22), steel), (circle(16, 5, 3.5), glow)])
    write_idle_model(data, PYLON_MODEL, "Pylon", [frame], 1, bounds_poly(6, -14))


def generator_model(data):
    housing, fan = (200, 150, 40), (60, 60, 60)

    def frame(i):
        light = (255, 240, 120) if i == 0 else (170, 120, 40)
        blades = [polygon([(16, 16), (10, 9), (13, 8)]), polygon([(16, 16), (23, 10), (24, 13)]),
                  polygon([(16, 16), (17, 24), (14, 23)])] if i == 0 else [
                  polygon([(16, 16), (9, 14), (10, 11)]), polygon([(16, 16), (21, 8), (23, 10)]),
                  polygon([(16, 16), (22, 22), (19, 24)])]
        return render([(box(3, 5, 29, 28), housing), (circle(16, 16, 9), fan)] +
                      [(blade, light) for blade in blades] + [(box(5, 7, 9, 10), light)])
    write_idle_model(data, GENERATOR_MODEL, "Generator", [frame(i) for i in range(2)], 6, bounds_poly(13, -12),
                     ["Auto-Animate=1"])


def vent_model(data):
    rim, slot = (120, 120, 130), (30, 30, 35)
    frame = render([(box(6, 10, 26, 24), rim)] + [(box(8, top, 24, top + 2), slot) for top in (12, 16, 20)])
    write_idle_model(data, VENT_MODEL, "Vent", [frame], 1, bounds_poly(10, -6))


def drill_model(data):
    leg, bit, motor = (140, 100, 60), (210, 210, 220), (200, 60, 40)
    frame = render([(polygon([(6, 30), (15, 6), (17, 6), (9, 30)]), leg),
                    (polygon([(26, 30), (17, 6), (15, 6), (23, 30)]), leg), (box(14, 10, 18, 30), bit),
                    (box(11, 4, 21, 11), motor)])
    write_idle_model(data, DRILL_MODEL, "Drill", [frame], 1, bounds_poly(10, -12))


def hum(out, part):
    """The generator's ambient sound: its hum, full within the inner radius,
    fading out to the outer."""
    def body():
        out.values(AI_BASE_FIELDS)
        out.values([("Sound", "Hum.wav"), ("Ambient Inner Radius", 64), ("Ambient Outer Radius", 256),
                    ("Max Distance", 640), ("Layer Sound Handle", -1)])
    out.nested("Activity", "CAmbientSoundAI", (part, "hum"), body)


# The generator's sparks: bouncing, a hiss per burst.
SPARKS = Emitter(outer_cone=30, trajectory=70, frequency=2, frequency_variance=1, height=14, speed=80,
                 speed_variance=20, age=1.2, age_variance=0.3, model="Spark", ai_class="CGravityParticleAI",
                 collides=1, count=4, count_variance=2,
                 ai_fields=[("Gravity", number(9.8)), ("Bounce Sound", "Bounce.wav"),
                            ("Use Velocity to Advance Frames", 0), ("Bounced Last Frame", 0),
                            ("Gravity Constant", 0)],
                 sounds=["Sparks.wav"])
# The vent's smoke, swirling up.
SMOKE = Emitter(outer_cone=20, trajectory=80, frequency=3, frequency_variance=0, height=4, speed=24,
                speed_variance=6, age=3, age_variance=0.5, model="Smoke", ai_class="CSwirlParticleAI", collides=0,
                count=1, count_variance=0,
                ai_fields=[("Angular Velocity", number(1.5)), ("Angular Velocity Variance", number(0.5)),
                           ("Rotate Velocity", 0), ("Current Angular Velocity", 0)],
                sounds=[])


def landscape(out, part):
    """The drill's landscape device: the corners of an oval round it rise
    towards rock until all of them are there."""
    def body():
        out.values(AI_BASE_FIELDS)
        out.values([("Target Elevation", DRILL_TARGET), ("Width", DRILL_SIZE[0]), ("Height", DRILL_SIZE[1]),
                    ("Change Rate", DRILL_RATE), ("Leftover Error", 0), ("Shape", "Oval"),
                    ("Stop When", "All Points Reach Target"), ("Do Not Modify If GreaterThan", 255),
                    ("Do Not Modify If Less Than", 0)])
    out.nested("Activity", "CLandscapeAI", (part, "landscape"), body)


def camera_tour(out, owner):
    """The overlook's camera script: to the generator, where the member who
    stepped on the plate says what she sees, and back."""
    def script(key, where, pan, wait, destination=None):
        def body():
            out.values([("Map Name -- Blank for current", ""), ("Where To Pan", where), ("Time To Pan", number(pan)),
                        ("Time To Wait", number(wait)), ("Pan To Position", 1)])
            if destination:
                destination("Destination Action")
            else:
                out.value("Destination Action", "")
        return lambda: out.nested("Array Item", "CCameraScript", (owner, "script", key), body)

    def manager():
        out.values([("Pause Game", 0), ("Pause Actors", 1), ("We Paused", 0), ("We Paused Actors", 0)])
        out.array("Camera Script Array", [
            script("there", "Generator", PAN_SECONDS, WAIT_SECONDS, said(out, owner, "M08 Generator")),
            script("back", "Overlook", RETURN_SECONDS, 0)], "Array Count")
    out.nested("Enter Action", "CAddCameraScriptAction", (owner, "tour"),
               lambda: out.nested("Script", "CCameraScriptManager", (owner, "tour manager"), manager))


def screenplay(out, key, lines, pause, finished=None, required=()):
    """A screenplay of the lines, each a list of (actor, must be on team)
    alternatives speaking the line's name; its required actors, each a list
    of alternatives; its finished action."""
    def holders(line, speakers):
        out.array("Line", [lambda actor=actor, on_team=on_team: out.block(
            "Array Item", "CActorLineHolder",
            lambda: out.values([("Actor", actor), ("Must Be On Team", on_team), ("Script", SCRIPT), ("Line", line)]))
            for actor, on_team in speakers], "Array Count")

    def body():
        out.value("Pause Game When Run", pause)
        if finished:
            finished("Finished Action")
        else:
            out.value("Finished Action", "")
        out.array("Required Actor", [lambda actors=actors: out.nested(
            "Required Actor", "CRequiredActor", (key, "required", tuple(actors)),
            lambda: out.array("Actor", [lambda actor=actor: out.value("Actor", actor) for actor in actors]))
            for actors in required])
        out.array("Actor Lines", [lambda line=line, speakers=speakers: out.nested(
            "Actor Line", "CActorLine", (key, line), lambda: holders(line, speakers)) for line, speakers in lines])
        out.values([("Paused", 0), ("Current Screen Play Line", 4294967295), ("Current Screen Play Line Time", 0)])
    return body


def yard_talk(out, owner):
    """Roe, Brant and Calder talk; Voss takes Brant's line when Brant stayed
    behind. Its end completes the talk's objective."""
    lines = [("M08 Talk 1", [("Roe", 1)]), ("M08 Talk 2", [("Brant", 1), ("Voss", 0)]),
             ("M08 Talk 3", [("Calder", 1)])]
    out.nested("Enter Action", "CAddBanterAction", (owner, "talk"),
               lambda: out.nested("Screen Play", "CScreenPlay", (owner, "talk play"),
                                  screenplay(out, (owner, "talk"), lines, 1,
                                             objective_status(out, owner, "Talk"))))


def vent_banter(out, owner):
    """The rules' next banter, for certain."""
    out.nested("Enter Action", "CDoRandomBanter", (owner, "banter"),
               lambda: out.value("Percent Chance", 100))


def generator_reached(out, owner):
    objective_status(out, owner, "Reach")("Enter Action")


def struck(out, part):
    """The every-touching oval under the arc: each part that walks into it
    is hurt, says so, and the mission fails."""
    def body():
        out.values(AI_BASE_FIELDS)
        actions(out, "Enter Action", (part, "struck"), [
            lambda field: action(out, field, "CPainAction", (part, "pain"),
                                 [("Hit Points", 20), ("Damage Type", "Unavoidable"), ("Sound", "Crash.wav"),
                                  ("Target", "$Instigator")]),
            said(out, part, "M08 Struck"),
            # The member's cry is heard before the mission ends.
            lambda field: out.nested(field, "CDelayAction", (part, "fail later"), lambda: (
                objective_status(out, part, "Reach", "Failed")("Next Action"), out.value("Delay", STRIKE_DELAY),
                out.value("Forget Trigger", 0))),
        ])
        out.value("Exit Action", "")
        out.value("Triggered by", "Player")
        out.array("Touching", [])
        out.values([("X Radius", ARC_RADIUS), ("YX Ratio", number(ARC_RATIO)), ("Check Time", number(0.1))])
    out.nested("Activity", "CEveryTouchingOvalTriggerAI", (part, "oval"), body)


class StrikeArea(TriggerArea):
    """The oval's area: its outline drawn red on the ground."""

    def write(self, out):
        out.value("Level Part", self.class_name)
        out.open(self)
        write_layer_part_fields(out, self, visible=0, collideable=0, active=1)
        out.value("Polygon", ", ".join("%d, %d" % point for point in self.points))
        out.close()
        write_polygon(out, _Mat(self), class_name="CRenderablePolygon")


class _Mat:
    def __init__(self, area):
        self.name = area.name + " Mat"
        self.points = area.points
        self.render_type = "Trans Red"
        self.stationary = True
        self.monitored = False
        self.ais = []


def oval_outline(cx, cy, radius, ratio, corners=12):
    return [(int(round(cx + radius * math.cos(2 * math.pi * i / corners))),
             int(round(cy + radius * ratio * math.sin(2 * math.pi * i / corners)))) for i in range(corners)]


def generator_map():
    level = Map(MAP_NAME, 640, 480, "The generator yard: a lane east to a humming generator that throws sparks; "
                "lightning arcs between two pylons north of it, a vent smokes south of it and a drill raises the "
                "ground; plates on the lane start a camera tour, a talk and banter.",
                lambda x, y: 124 + 4 * ((x + 3 * y) % 4), 83)
    level.starts = [place_team_spawn_point(level, number_, column, row)
                    for number_, (column, row) in enumerate(SPAWN_CELLS, 1)]
    for name, (x, y) in [("West Pylon", WEST_PYLON_AT), ("East Pylon", EAST_PYLON_AT)]:
        level.parts.append(Seen(PYLON_MODEL, name, x, y, "Idle", [], 6, 14))
    level.parts.append(Lightning("Arc", WEST_PYLON_AT[0], WEST_PYLON_AT[1], ARC_HEIGHT,
                                 EAST_PYLON_AT[0] - WEST_PYLON_AT[0], 0, 0, 0.25, 6))
    level.parts.append(StrikeArea("Strike Zone", oval_outline(ARC_CENTRE[0], ARC_CENTRE[1], ARC_RADIUS, ARC_RATIO),
                                  struck))
    generator = Seen(GENERATOR_MODEL, "Generator", GENERATOR_AT[0], GENERATOR_AT[1], "Idle", [hum, SPARKS], 13, 12)
    # Its fan turns and its sparks fly: never baked into the ground.
    generator.stationary = False
    level.parts.append(generator)
    vent = Seen(VENT_MODEL, "Vent", VENT_AT[0], VENT_AT[1], "Idle", [SMOKE], 10, 6)
    vent.stationary = False
    level.parts.append(vent)
    drill = Seen(DRILL_MODEL, "Drill", DRILL_AT[0], DRILL_AT[1], "Idle", [landscape], 10, 12)
    drill.stationary = False
    level.parts.append(drill)
    level.parts.append(plate("Overlook", OVERLOOK_PLATE, camera_tour))
    level.parts.append(plate("Yard Plate", YARD_PLATE, yard_talk))
    level.parts.append(plate("Vent Plate", VENT_PLATE, vent_banter))
    level.parts.append(plate("Generator Plate", GENERATOR_PLATE, generator_reached))
    level.parts.append(Area("CWayPointsPolygon", "Lane", LANE))
    level.parts.append(Area("CWayPointsPolygon", "North Side", NORTH_SIDE))
    return level


def banter_lines():
    """The rules' banter (their "Banter" block): Calder and Roe's exchange
    at the vent, played once a game when both are on the team."""
    out = ObjectText()
    out.depth = 1
    lines = [("M08 Banter 1", [("Calder", 1)]), ("M08 Banter 2", [("Roe", 1), ("Brant", 1)])]

    def manager():
        out.array("Screen Play", [lambda: out.nested("Screen Play", "CScreenPlay", "vent banter",
                                                     screenplay(out, "vent banter", lines, 0,
                                                                required=[["Calder"]]))])
    out.nested("Banter", "CBanterManager", "banter", manager)
    return [line for line in out.lines if not line.strip().startswith("Object ID=")]


def main():
    data = data_folder()
    pylon_model(data)
    generator_model(data)
    vent_model(data)
    drill_model(data)


if __name__ == "__main__":
    main()
