#pragma once
// The item-type and item-definition tables ("Inventory Item Types" from
// "Inventory/Item Types", "Inventory Item Definitions" from
// "Inventory/Item Definitions"), filled by the layer game's preload, and the
// item pictures (icons and frames), the detail and HUD sequence tables
// ("Inventory/Detail Sequences", "Inventory/HUD Sequences"); the preload
// fills the pictures and sequences with the definitions
// (LoadInventoryDefinitions).

#include "core/ObjectFileTable.h"

#include <string>

class CFrameLoadSteps;
class CFrameTable;
class CNamedList;
class CSequenceTable;

CObjectFileTable& GetInventoryTypeTable();
CObjectFileTable& GetInventoryDefinitionTable();
CFrameTable& GetInventoryIconTable();
CFrameTable& GetInventoryFrameTable();
CSequenceTable& GetInventoryDetailSequenceTable();
CSequenceTable& GetInventoryHudSequenceTable();

// Each answers the number of entries (of the definitions for the second,
// which fills the picture tables first).
int LoadInventoryTypeList();
int LoadInventoryDefinitions();
// What the icon and frame tables do to each frame they load: crop to the
// visible area, undo blending with black, cut faint alpha, convert to the
// screen depth (dithered above 8 bits) and run-length encode with a mask.
void MakeInventoryFrameLoadSteps(CFrameLoadSteps& steps);
// The definition table as the choice list of definition properties.
CNamedList* GetInventoryDefinitionList();
// The type table as the choice list of "Inventory Type".
CNamedList* GetInventoryTypeList();
// The entry of the type of that name ("Primary", "Secondary", "None") in
// the type table; -1 when the table holds none.
int FindInventoryType(const char* name);
// The name of the definition entry without its folders (the part after the
// last '/'); entry 0's for an index outside the table, empty without one.
std::string GetInventoryEntryShortName(int definitionIndex);
