#pragma once
// The item-type and item-definition tables ("Inventory Item Types" from
// "Inventory/Item Types", "Inventory Item Definitions" from
// "Inventory/Item Definitions"), filled by the layer game's preload. A first
// version: the tables and their loaders; the classes CInventoryTypeDefinition
// and CInventoryItemDefinition, and with them any loaded entry, and the
// inventory detail and HUD sequence tables come with the items subsystem.

#include "core/ObjectFileTable.h"

CObjectFileTable& GetInventoryTypeTable();
CObjectFileTable& GetInventoryDefinitionTable();

// Each answers the number of entries.
int LoadInventoryTypeList();
int LoadInventoryDefinitions();
