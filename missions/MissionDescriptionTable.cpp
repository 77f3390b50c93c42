#include "missions/MissionDescriptionTable.h"

#include "core/EngineState.h"
#include "core/ResourceFolderSearch.h"
#include "missions/MissionDescription.h"

CMissionDescriptionTable::CMissionDescriptionTable() : CObjectFileTable("Levels", ".MDS", "CMissionDescription") {}

int CMissionDescriptionTable::Build()
{
  return GetMissionDescriptionTable().FillFromFolder(
      "Mission Descriptions", "Levels", CResourceFolderSearch::Extension("MDS", CResourceFolderSearch::kPropertyKind));
}

CMissionDescription* CMissionDescriptionTable::GetMission(int index)
{
  return dynamic_cast<CMissionDescription*>(GetEntry(index));
}

CMissionDescriptionTable& GetMissionDescriptionTable()
{
  static CMissionDescriptionTable table;
  return table;
}

namespace
{
const bool kMissionTableResetAdded = AddEngineStateReset([] { GetMissionDescriptionTable().DeleteObjects(); });
} // namespace
