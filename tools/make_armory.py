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

import os
import sys

from make_maps import Map, Walker, rectangle, write_map
from make_trigger_walk import LANE_Y, TriggerArea, trigger_fields


def use_key_card(out, part):
    def body():
        # The legacy succeed and fail actions are read, never written.
        out.value("Inventory Item Definition", "Key Card")
        out.value("Count", 1)
    out.nested("Enter Action", "CUseInventoryItemAction", (part, "use"), body)


def drop_beacon(out, part):
    def body():
        for name, value in [("Model to Create", "Marker"), ("Inventory Definition to Consume", "Beacon"),
                            ("New Name", "Beacon 1"), ("Deploy Sequence", "Idle"), ("Offset In Front Of", 24),
                            ("Try to find a good spot", 0)]:
            out.value(name, value)
    out.nested("Enter Action", "CDropItemAction", (part, "drop"), body)


def entering_trigger(enter):
    """A polygon trigger that runs one action when the walker enters it."""
    def ai(out, part):
        def body():
            trigger_fields(out)
            enter(out, part)
            for name, value in [("Exit Action", ""), ("Repeat Action", ""), ("Repeat Every", 0),
                                ("Touching LayerPart", ""), ("Next Repeat Time", 0)]:
                out.value(name, value)
        out.nested("Activity", "CTouchingPolygonTriggerAI", (part, "polygon"), body)
    return ai


def armory_map():
    level = Map("Armory", 640, 480, "A lane through a lock that takes a key card and a depot that sets a beacon "
                "down in front of the walker.", lambda x, y: 118 + 4 * ((x + 2 * y) % 3), 53)
    level.starts.append(level.place("CEntityBase", "Start 1", 1, 1))
    level.parts.append(Walker("Trooper", 64, LANE_Y))
    level.parts.append(TriggerArea("Lock", rectangle(256, LANE_Y - 32, 320, LANE_Y + 32),
                                   entering_trigger(use_key_card)))
    level.parts.append(TriggerArea("Depot", rectangle(416, LANE_Y - 32, 480, LANE_Y + 32),
                                   entering_trigger(drop_beacon)))
    return level


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                              "data")
    folder = os.path.join(data, "Levels")
    os.makedirs(folder, exist_ok=True)
    level = armory_map()
    with open(os.path.join(folder, level.name + ".qop"), "wb") as f:
        f.write(write_map(level))


if __name__ == "__main__":
    main()
