#!/usr/bin/env python3
"""Writes the project's own characters: the five character definition lists,
the portraits and head icons drawn from simple shapes, and the starting
roster (one text object file per definition or character):

  Character/Attributes/<name>.txt        CAttributeDefinition: Speed, Stamina, Stealth
  Character/Race/<name>.txt              CRaceDefinition with its attribute modifiers
  Character/Gender/<name>.txt            CGenderDefinition (every race)
  Character/Field/<name>.txt             CFieldDefinition: the five departments
  Character/Rank/<name>.txt              CRankDefinition with its "Sort Order"
  Character/Character Portraits/<n>.tga  a 64x64 face, and <n>.TXT its COrvaneFrame
                                         description (gender, race, icon, models)
  Character/Character Icons/<n>.tga      a 24x24 head for the dialog window
  Character/Starting Roster/<last>.txt   CTeamMemberInfo, one per department, with
                                         the items the member starts with

Descriptions are written in the layout the game writes them back in, so that
loading the portraits leaves the files as they are.

Usage: make_characters.py [data folder]   (default: data/ beside tools/)
"""
import os
import pathlib

from data_folder import data_folder
import make_sprites
from make_definitions import object_text, write

ATTRIBUTES = ["Speed", "Stamina", "Stealth"]
# Modifiers by attribute position (Speed, Stamina, Stealth); a race without
# them adds nothing.
RACES = {"Human": None, "Kethari": [10, -5, 5], "Solun": [-5, 10, 0]}
GENDERS = ["Female", "Male"]
FIELDS = ["Command", "Engineering", "Medical", "Science", "Security"]
# Each field's own hue: the roster's tabs and the team bar's class icons.
FIELD_HUES = {"Command": (130, 40, 40), "Engineering": (130, 110, 30), "Medical": (30, 110, 60),
              "Science": (40, 70, 140), "Security": (90, 50, 120)}
# Members are listed by sort order, lowest first; "Ensign" is what a new
# member starts as.
RANKS = {"Captain": 1, "Commander": 2, "Lieutenant": 3, "Ensign": 4}
SKIN = {"Human": (224, 180, 150), "Kethari": (150, 190, 120), "Solun": (150, 160, 220)}
HAIR = {"Female": (120, 60, 30), "Male": (50, 40, 30)}
# Portrait name: (gender, race)
PORTRAITS = {
    "Ash": ("Male", "Human"),
    "Brant": ("Female", "Solun"),
    "Calder": ("Female", "Human"),
    "Roe": ("Male", "Kethari"),
    "Voss": ("Female", "Kethari"),
}
# Last name: (first name, portrait, field, rank)
ROSTER = {
    "Voss": ("Mara", "Voss", "Command", "Commander"),
    "Roe": ("Dekan", "Roe", "Security", "Lieutenant"),
    "Brant": ("Ilsa", "Brant", "Medical", "Ensign"),
    "Ashe": ("Tobin", "Ash", "Science", "Ensign"),
    "Calder": ("Rhea", "Calder", "Engineering", "Lieutenant"),
}


# Last name: the items the member starts with (definition, count; -1 none
# given). The depot's mission needs a key card and a beacon carried
# in; the member who leads the first keeps an empty hand.
STARTING_ITEMS = {
    "Roe": [("Blaster", -1), ("Wrench", -1), ("Grenade", 3)],
    "Brant": [("Medkit", 3), ("Psyche Displacer", -1)],
    "Calder": [("Key Card", -1), ("Beacon", -1), ("Remote Mine", 2), ("Shield", -1)],
    "Ashe": [("Beacon", -1)],
}


def inventory_lines(items):
    lines = ["Inventory=Array", "{", "\tItem Count=%d" % len(items)]
    for definition, count in items:
        lines += ["\tInventory Item=COrvaneInventoryItemHolder", "\t{", "\t\tInventory Definition=%s" % definition,
                  "\t\tCount=%d" % count, "\t}"]
    return lines + ["}"]


def modifier_lines(values):
    lines = ["Modifiers=Array", "{", "\tArray Count=%d" % len(values)]
    for name, value in zip(ATTRIBUTES, values):
        lines += ["\tArray Item=CRaceAttributeModifier", "\t{", "\t\tAttribute=%s" % name, "\t\tValue=%g" % value, "\t}"]
    return lines + ["}"]


def face(size, gender, race):
    """A head and shoulders: hair behind, the face, two eyes, a uniform."""
    s = size / 64.0
    hair = HAIR[gender]
    shapes = [
        (make_sprites.box(0, 0, size, size), (30, 36, 48)),
        (make_sprites.ellipse(32 * s, 60 * s, 26 * s, 14 * s), (60, 70, 110)),
        (make_sprites.circle(32 * s, 28 * s, (19 if gender == "Female" else 17) * s), hair),
        (make_sprites.ellipse(32 * s, 31 * s, 13 * s, 16 * s), SKIN[race]),
        (make_sprites.circle(26 * s, 29 * s, 2 * s), (20, 20, 20)),
        (make_sprites.circle(38 * s, 29 * s, 2 * s), (20, 20, 20)),
        (make_sprites.box(27 * s, 38 * s, 37 * s, 40 * s), (140, 60, 60)),
    ]
    return make_sprites.render(shapes, size, size)


def portrait_description(gender, race, icon):
    return object_text("COrvaneFrame", [
        "Usable For New Characters=1",
        "Gender=%s" % gender,
        "Race=%s" % race,
        "Head Icon=%s" % icon,
        "Head Model=!Unknown Model",
        # The trooper's figure with hit points (make_supply.py): a member
        # without them cannot be selected in play.
        "Body Model=Team Member",
    ])


def main():
    data = pathlib.Path(data_folder())
    character = data / "Character"
    for name in ATTRIBUTES:
        write(character / "Attributes" / (name + ".txt"), object_text("CAttributeDefinition", []))
    for name, values in RACES.items():
        write(character / "Race" / (name + ".txt"), object_text("CRaceDefinition", modifier_lines(values) if values else []))
    for name in GENDERS:
        write(character / "Gender" / (name + ".txt"), object_text("CGenderDefinition", []))
    for name in FIELDS:
        write(character / "Field" / (name + ".txt"), object_text("CFieldDefinition", []))
    for name, order in RANKS.items():
        write(character / "Rank" / (name + ".txt"), object_text("CRankDefinition", ["Sort Order=%d" % order]))
    for name, (gender, race) in PORTRAITS.items():
        make_sprites.write(os.path.join(character, "Character Portraits"), name + ".tga", face(64, gender, race))
        write(character / "Character Portraits" / (name + ".TXT"), portrait_description(gender, race, name))
        make_sprites.write(os.path.join(character, "Character Icons"), name + ".tga", face(24, gender, race))
    for last, (first, portrait, field, rank) in ROSTER.items():
        lines = ["First Name=%s" % first, "Last Name=%s" % last, "Rank=%s" % rank, "Field=%s" % field,
                 "Portrait=%s" % portrait]
        if last in STARTING_ITEMS:
            lines += inventory_lines(STARTING_ITEMS[last])
        write(character / "Starting Roster" / (last + ".txt"), object_text("CTeamMemberInfo", lines))


if __name__ == "__main__":
    main()
