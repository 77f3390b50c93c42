#pragma once
// The item-type and item-definition tables ("Inventory Item Types" from
// "Inventory/Item Types", "Inventory Item Definitions" from
// "Inventory/Item Definitions"), filled by the layer game's preload, and the
// item pictures, the detail and HUD sequence tables ("Inventory/Detail
// Sequences", "Inventory/HUD Sequences"). A first version: the tables and
// the definition loaders; the class CInventoryTypeDefinition, and with it
// any loaded item type, and the filling of the picture tables come with the
// items subsystem.

#include "core/ObjectFileTable.h"

class CNamedList;
class CSequenceTable;

CObjectFileTable& GetInventoryTypeTable();
CObjectFileTable& GetInventoryDefinitionTable();
CSequenceTable& GetInventoryDetailSequenceTable();
CSequenceTable& GetInventoryHudSequenceTable();

// Each answers the number of entries.
int LoadInventoryTypeList();
int LoadInventoryDefinitions();
// The definition table as the choice list of definition properties.
CNamedList* GetInventoryDefinitionList();
