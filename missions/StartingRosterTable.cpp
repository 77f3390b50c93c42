/*
 * Keeps the roster characters in one program-wide table, which Build fills from the folder and an
 * engine state reset empties of its loaded objects.
 */
#include "missions/StartingRosterTable.h"

#include "core/EngineState.h"
#include "core/ResourceFolderSearch.h"
#include "missions/TeamMemberInfo.h"

namespace
{
constexpr const char* kRosterFolder = "Character/Starting Roster";
} // namespace

CStartingRosterTable::CStartingRosterTable() : CObjectFileTable(kRosterFolder, ".txt", "CTeamMemberInfo") {}

int CStartingRosterTable::Build()
{
  return GetStartingRosterTable().FillFromFolder(
      "Starting Roster", kRosterFolder, CResourceFolderSearch::Extension("TXT", CResourceFolderSearch::kPropertyKind));
}

CTeamMemberInfo* CStartingRosterTable::GetTeamMemberInfo(int index)
{
  return dynamic_cast<CTeamMemberInfo*>(GetEntry(index));
}

CStartingRosterTable& GetStartingRosterTable()
{
  static CStartingRosterTable table;
  return table;
}

namespace
{
// The constant exists only to run the registration during static initialization; the table itself
// is constructed by the first call that asks for it.
const bool kRosterTableResetAdded = AddEngineStateReset([] { GetStartingRosterTable().DeleteObjects(); });
} // namespace
