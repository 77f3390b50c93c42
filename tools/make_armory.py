#!/usr/bin/env python3
"""Writes the project's armory map into data/:

  Levels/Armory.qop   640 x 480: the walker "Trooper" at the west end of a
                      lane that runs east through the lock "Lock" (a 64 x 64
                      area whose entering takes one "Key Card" from the
                      walker's inventory) and the depot "Depot" (a 64 x 64
                      area whose entering sets a "Marker" named "Beacon 1"
                      down 24 pixels in front of the walker, for one "Beacon"
                      item). Both answer to the walker by name; what the
                      walker carries is picked up on the way (the items are
                      those of tools/make_items.py).

The map is written with the text form and part writers of make_maps.py, so
it reads back byte for byte.

Usage: tools/make_armory.py [data folder]   (default: data/ beside tools/)
"""

from data_folder import data_folder
from make_maps import Map, Walker, rectangle, write_levels
from make_trigger_walk import LANE_Y, TriggerArea, entering_trigger


def use_key_card(out, part):
    def body():
        # The legacy succeed and fail actions are read, never written.
        out.value("Inventory Item Definition", "Key Card")
        out.value("Count", 1)
    out.nested("Enter Action", "CUseInventoryItemAction", (part, "use"), body)


def drop_beacon(out, part):
    def body():
        out.values([("Model to Create", "Marker"), ("Inventory Definition to Consume", "Beacon"),
                    ("New Name", "Beacon 1"), ("Deploy Sequence", "Idle"), ("Offset In Front Of", 24),
                    ("Try to find a good spot", 0)])
    out.nested("Enter Action", "CDropItemAction", (part, "drop"), body)


def armory_map():
    level = Map("Armory", 640, 480, "A lane through a lock that takes a key card and a depot that sets a beacon "
                "down in front of the walker.", lambda x, y: 118 + 4 * ((x + 2 * y) % 3), 53)
    level.starts.append(level.place("CEntityBase", "Start 1", 1, 1))
    level.parts.append(Walker("Trooper", 64, LANE_Y))
    level.parts.append(TriggerArea("Lock", rectangle(256, LANE_Y - 32, 320, LANE_Y + 32),
                                   entering_trigger("CTouchingPolygonTriggerAI", use_key_card)))
    level.parts.append(TriggerArea("Depot", rectangle(416, LANE_Y - 32, 480, LANE_Y + 32),
                                   entering_trigger("CTouchingPolygonTriggerAI", drop_beacon)))
    return level


def main():
    write_levels(data_folder(), [armory_map()])


if __name__ == "__main__":
    main()
