#!/usr/bin/env python3
"""Writes the project's own definition lists: the entity categories, the
damage types and the surface types the engine and the game name by their
names (each list is one folder, one text object file per definition):

  Categories/<name>.txt        CCategoryDefinition, the minimap colour
  Damage Types/<name>.txt      CDamageTypeDefinition; "Unavoidable" passes shields
  Surface Types/<name>.STY     CSurfaceType, or the game's own with a hearing distance
  Inventory/Item Types/<name>.txt  CInventoryTypeDefinition, the display priority

Usage: make_definitions.py [data folder]   (default: data/ beside tools/)
"""
import pathlib

from data_folder import data_folder

# Category bit i is the category sorted i-th: maps store categories by name.
CATEGORIES = [
    "Dead Bodies",
    "Enemy",
    "Immune to Psyche Displacement",
    "Is Selectable As Team Member",
    "Obstacle Pit",
    "Obstacle Water",
    "Player",
    "Team Member",
]
# "!None" is every damage-type choice's default, "Unavoidable" the type of
# collisions and the one shields let through, "Physical" the weapons' default.
DAMAGE_TYPES = {"!None": 0, "Energy": 0, "Impact": 0, "Physical": 0, "Unavoidable": 1}
# "Generic" is the ground's default surface, "!None" the models'.
SURFACE_TYPES = ["!None", "Generic", "Metal"]
# "Primary" and "Secondary" are the weapon groups the fire behaviours cycle,
# "None" the type a new item definition starts with; displays list the
# higher priority first. Written in the form the loader writes back, so that
# loading leaves the files as they are.
ITEM_TYPES = {"None": 0, "Primary": 20, "Secondary": 10}


def item_type_lines(priority):
    return [
        "X HUD Position=0",
        "X HUD Screen Justify=Left",
        "Y HUD Position=0",
        "Y HUD Screen Justify=Top",
        "Render In HUD=0",
        "Render In Editor=0",
        "Lock to Inventory Bar=0",
        "Sort Priority=%d" % priority,
        "Default HUD Renderer=",
        "Default Inventory Select Sound=Click.wav",
    ]


def object_text(class_name, lines):
    body = "".join("\t%s\r\n" % line for line in lines)
    return "%s\r\n{\r\n%s}\r\n" % (class_name, body)


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.encode("ascii"))


def main():
    data = pathlib.Path(data_folder())
    for name in CATEGORIES:
        write(data / "Categories" / (name + ".txt"), object_text("CCategoryDefinition", ["MiniMap Color=255,255,255"]))
    for name in DAMAGE_TYPES:
        lines = ["Unavoidable damage=1"] if DAMAGE_TYPES[name] else []
        write(data / "Damage Types" / (name + ".txt"), object_text("CDamageTypeDefinition", lines))
    for name in SURFACE_TYPES:
        write(data / "Surface Types" / (name + ".STY"), object_text("CSurfaceType", []))
    for name, priority in ITEM_TYPES.items():
        path = data / "Inventory" / "Item Types" / (name + ".txt")
        write(path, object_text("CInventoryTypeDefinition", item_type_lines(priority)))


if __name__ == "__main__":
    main()
