/*
 * Keeps the six tables of item types, definitions, pictures and sequences as function-local
 * statics, each built on its first use, and fills them from their resource folders.
 * LoadInventoryDefinitions makes one list of frame steps, gives it to both picture tables before
 * they load, and reads the definitions last. Other code reaches the entries through the getters,
 * as choice lists, or by name and index. An engine state reset deletes the objects of all six
 * tables.
 */
#include "items/InventoryDefinitionTables.h"

#include "core/EngineState.h"
#include "core/ResourceFolderSearch.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/FrameTable.h"
#include "graphics/ScreenDepth.h"
#include "graphics/Sequence.h"
#include "items/ResourceTableLoaders.h"

#include <cstdint>
#include <cstring>

namespace
{
CResourceFolderSearch DefinitionFiles()
{
  return CResourceFolderSearch::Extension("TXT", CResourceFolderSearch::kPropertyKind);
}

// The variable exists for its initializer, which registers the reset. The lambda goes through the
// getters, so no table has to exist at registration; one not used before the reset is simply built
// there.
const bool kInventoryTablesResetAdded = AddEngineStateReset([] {
  GetInventoryTypeTable().DeleteObjects();
  GetInventoryDefinitionTable().DeleteObjects();
  GetInventoryIconTable().DeleteObjects();
  GetInventoryFrameTable().DeleteObjects();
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

CFrameTable& GetInventoryIconTable()
{
  static CFrameTable table(nullptr, "Inventory/Icon Frames");
  return table;
}

CFrameTable& GetInventoryFrameTable()
{
  static CFrameTable table(nullptr, "Inventory/Frames");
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

void MakeInventoryFrameLoadSteps(CFrameLoadSteps& steps)
{
  // Cleared first, so that a list filled before does not run its old steps as well.
  steps.Clear();
  steps.AddStep(FrameStepCrop);
  steps.AddStep(FrameStepUnblendBlack);
  steps.AddStep(FrameStepAlphaCutOff);
  // The screen depth is read here, once: steps made before a change of depth still convert to the
  // old one.
  steps.InsertStep(new CConvertStep(GetScreenBitDepth(), GetScreenBitDepth() != 8));
  steps.InsertStep(new CEncodeStep(ERunLengthVariant::Mask));
}

int LoadInventoryDefinitions()
{
  CFrameLoadSteps steps;
  MakeInventoryFrameLoadSteps(steps);
  // The steps must be set before the load, because they work on each frame as it is loaded.
  GetInventoryIconTable().SetLoadSteps(steps);
  LoadFrameTable(GetInventoryIconTable(), "Inventory Icons", "Inventory/Icon Frames");
  GetInventoryFrameTable().SetLoadSteps(steps);
  LoadFrameTable(GetInventoryFrameTable(), "Inventory Frames", "Inventory/Frames");
  LoadSequenceTable(GetInventoryDetailSequenceTable(), "Inventory Detail Sequences", "Inventory/Detail Sequences");
  LoadSequenceTable(GetInventoryHudSequenceTable(), "Inventory HUD Sequences", "Inventory/HUD Sequences");
  return GetInventoryDefinitionTable().FillFromFolder("Inventory Item Definitions", "Inventory/Item Definitions",
                                                      DefinitionFiles());
}

CNamedList* GetInventoryDefinitionList()
{
  return &GetInventoryDefinitionTable();
}

CNamedList* GetInventoryTypeList()
{
  return &GetInventoryTypeTable();
}

int FindInventoryType(const char* name)
{
  return GetInventoryTypeTable().Find(name);
}

std::string GetInventoryEntryShortName(int definitionIndex)
{
  CObjectFileTable& table = GetInventoryDefinitionTable();
  // As unsigned, a negative index becomes huge, so one comparison covers both ends: with 10
  // entries, -1 turns into 4294967295 and both it and 12 fall back to entry 0.
  const auto index = static_cast<std::uint32_t>(definitionIndex);
  const int entry = index < static_cast<std::uint32_t>(table.GetEntryCount()) ? definitionIndex : 0;
  const char* name = table.GetEntryCount() > 0 ? table.GetName(entry) : nullptr;
  if (name == nullptr) {
    return std::string();
  }
  const char* slash = std::strrchr(name, '/');
  // "A/B/C" gives "C"; a name without a slash is returned whole.
  return slash != nullptr ? slash + 1 : name;
}
