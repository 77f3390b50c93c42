#pragma once
// Item definitions for the inventory strip's tests, loaded from a test's
// temporary folder: types "None", "Primary" and "Secondary"; two primary and
// two secondary game items (the grenade counts with its own formats), a
// plain engine item of the primary type the strip must not show, and the
// definition table's first entry "!None".

#include "kit/items/KitInventoryTypes.h"
#include "kit/items/KitItemDefinitions.h"

#include "items/InventoryDefinitionTables.h"

// Definition indices, in the table's name order.
struct SKitInventoryItems {
  int none = 0;
  int apple = 0;
  int blaster = 0;
  int crowbar = 0;
  int grenade = 0;
  int medkit = 0;
};

inline SKitInventoryItems LoadKitInventoryItems()
{
  FillKitInventoryTypes();
  WriteKitItemDefinition("!None", "CInventoryItemDefinition", "");
  WriteKitItemDefinition("Apple", "COrvaneInventoryItemDefinition",
                         "\tInventory Type=Primary\r\n\tPrintable Item Name=Red Apple\r\n");
  WriteKitItemDefinition("Blaster", "COrvaneInventoryItemDefinition",
                         "\tInventory Type=Primary\r\n\tPrintable Item Name=Blaster\r\n");
  WriteKitItemDefinition("Crowbar", "CInventoryItemDefinition", "\tInventory Type=Primary\r\n");
  WriteKitItemDefinition("Grenade", "COrvaneInventoryItemDefinition",
                         "\tInventory Type=Secondary\r\n\tPrintable Item Name=Grenade\r\n"
                         "\tCount Format String=x%d\r\n\tEmpty String=NONE LEFT\r\n");
  WriteKitItemDefinition("Medkit", "COrvaneInventoryItemDefinition",
                         "\tInventory Type=Secondary\r\n\tPrintable Item Name=Medkit\r\n");
  LoadInventoryDefinitions();
  CObjectFileTable& table = GetInventoryDefinitionTable();
  return SKitInventoryItems{table.Find("!None"),   table.Find("Apple"),   table.Find("Blaster"),
                            table.Find("Crowbar"), table.Find("Grenade"), table.Find("Medkit")};
}
