#include "items/InventoryDefinitionTables.h"

#include "core/EngineState.h"
#include "core/ResourceFolderSearch.h"
#include "graphics/Sequence.h"

namespace
{
CResourceFolderSearch DefinitionFiles()
{
  return CResourceFolderSearch::Extension("TXT", CResourceFolderSearch::kPropertyKind);
}

const bool kInventoryTablesResetAdded = AddEngineStateReset([] {
  GetInventoryTypeTable().DeleteObjects();
  GetInventoryDefinitionTable().DeleteObjects();
  GetInventoryDetailSequenceTable().DeleteObjects();
  GetInventoryHudSequenceTable().DeleteObjects();
});
} // namespace

CObjectFileTable& GetInventoryTypeTable()
{
  static CObjectFileTable table("Inventory/Item Types", ".txt", "CInventoryTypeDefinition");
  return table;
}

CObjectFileTable& GetInventoryDefinitionTable()
{
  static CObjectFileTable table("Inventory/Item Definitions", ".txt", "CInventoryItemDefinition");
  return table;
}

CSequenceTable& GetInventoryDetailSequenceTable()
{
  static CSequenceTable table("Inventory/Detail Sequences");
  return table;
}

CSequenceTable& GetInventoryHudSequenceTable()
{
  static CSequenceTable table("Inventory/HUD Sequences");
  return table;
}

int LoadInventoryTypeList()
{
  return GetInventoryTypeTable().FillFromFolder("Inventory Item Types", "Inventory/Item Types", DefinitionFiles());
}

int LoadInventoryDefinitions()
{
  return GetInventoryDefinitionTable().FillFromFolder("Inventory Item Definitions", "Inventory/Item Definitions",
                                                      DefinitionFiles());
}

CNamedList* GetInventoryDefinitionList()
{
  return &GetInventoryDefinitionTable();
}
