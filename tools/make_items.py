#!/usr/bin/env python3
"""Writes the project's item definitions and the icons they show:

  Inventory/Icon Frames/<name>.tga         a 32x32 sprite on a transparent ground
  Inventory/Item Definitions/<name>.txt    CInventoryItemDefinition

"!None" is entry 0 of the definition table, the item that stands for none
wherever a definition is optional; its icon, an empty frame, is entry 0 of the
icon table, which an icon property without a name means. The definitions are written in the form
the loader writes back, so that loading leaves the files as they are.

Usage: make_items.py [data folder]   (default: data/ beside tools/)
"""
import os

from data_folder import data_folder
import make_sprites

# name: (printable name, info text, inventory type, icon shapes); each
# definition shows the icon of its own name.
ITEMS = {
    "!None": ("", "No item.", "None",
              [(make_sprites.box(4, 4, 28, 28), (120, 120, 120)), (make_sprites.box(6, 6, 26, 26), (0, 0, 0))]),
    "Blaster": ("a blaster", "Fires bolts of energy.", "Primary",
                [(make_sprites.box(4, 12, 24, 19), (90, 90, 110)), (make_sprites.box(8, 19, 13, 28), (60, 60, 70)),
                 (make_sprites.box(24, 14, 29, 17), (80, 200, 255))]),
    "Medkit": ("a medkit", "Heals wounds.", "Secondary",
               [(make_sprites.box(5, 8, 27, 26), (230, 230, 230)), (make_sprites.box(14, 11, 18, 23), (200, 30, 30)),
                (make_sprites.box(10, 15, 22, 19), (200, 30, 30))]),
    "Beacon": ("a beacon", "Marks a spot when set down.", "Secondary",
               [(make_sprites.box(13, 10, 19, 28), (110, 110, 120)), (make_sprites.box(9, 26, 23, 29), (80, 80, 90)),
                (make_sprites.circle(16, 8, 4), (255, 200, 40))]),
    "Key Card": ("a key card", "Opens a lock it is shown to.", "Secondary",
                 [(make_sprites.box(4, 9, 28, 24), (60, 120, 200)), (make_sprites.box(4, 12, 28, 15), (20, 20, 30)),
                  (make_sprites.box(19, 17, 25, 21), (230, 200, 60))]),
    "Wrench": ("a wrench", "Strikes what stands close.", "Primary",
               [(make_sprites.polygon([(8, 26), (22, 12), (24, 14), (10, 28)]), (160, 160, 170)),
                (make_sprites.ring(24, 10, 5, 2.5), (160, 160, 170))]),
}


def definition_lines(printable, info, inventory_type, icon_name):
    return [
        "Info Text=" + info,
        "Printable Item Name=" + printable,
        "Place Button=0",
        "Drop Button=1",
        "Disable Button=0",
        "Use Button=0",
        "Deep Storage Button=0",
        "Undefined=0",
        "PowerUp Model=!Unknown Model",
        "Can Only Have One=0",
        "Ingredient 1 Quantity=0",
        "Ingredient 1 Type=!None",
        "Ingredient 2 Quantity=0",
        "Ingredient 2 Type=!None",
        "Ingredient 3 Quantity=0",
        "Ingredient 3 Type=!None",
        "Required Item=!None",
        "Must be discovered fist=0",
        "Icon Image=" + icon_name,
        "Generator Icon Image=" + icon_name,
        "Detail Image=",
        "HUD Image=",
        "Inventory Type=" + inventory_type,
        "Default Inventory Item=",
        "HUD Renderer=",
        "Detail Renderer=",
        "Shot Flash=!Unknown Model",
        "Ammunition=!None",
        "Max Shoot Angle=10",
        "Strike Damage=0",
        "Strike Damage Type=Physical",
        "Strike Damage Radius=10",
        "Discharge Sequence=Shoot1",
        "Recover From Discharge=1",
        "Energy=0",
        "Rounds Needed=1",
        "New Shot Action=",
        "Shot Sound=!None.wav",
        "Projectile=!Unknown Model",
        "Num Projectile=Array",
        "{",
        "\tArray Count=0",
        "}",
        "Reuse Delay=0.3",
        "Switch Inventory Sound=!None.wav",
        "Display In Inventory=1",
    ]


def main():
    data = data_folder()
    for name, (printable, info, inventory_type, shapes) in ITEMS.items():
        make_sprites.write(os.path.join(data, "Inventory", "Icon Frames"), name + ".tga", make_sprites.render(shapes))
        lines = ["CInventoryItemDefinition", "{"]
        lines += ["\t" + line for line in definition_lines(printable, info, inventory_type, name)]
        lines.append("}")
        make_sprites.write_text(os.path.join(data, "Inventory", "Item Definitions", name + ".txt"), lines)


if __name__ == "__main__":
    main()
