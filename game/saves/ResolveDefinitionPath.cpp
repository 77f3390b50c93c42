/*
 * Traces a loaded object back to its data file by searching the game's tables for the pointer
 * itself, so a copy of an entry is not recognised. The tables are tried in a fixed order and the
 * first match ends the search. Registration hands the resolver to the source-file locators.
 */
#include "game/saves/ResolveDefinitionPath.h"

#include "core/IndexedResourceTable.h"
#include "core/ObjectLocators.h"
#include "core/RefString.h"
#include "frontend/widgets/InterfaceGraphicsTable.h"
#include "game/interface/GameCursorTable.h"
#include "graphics/FrameTable.h"
#include "graphics/Sequence.h"
#include "kernel/DefinitionLists.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneFrame.h"
#include "missions/StartingRosterTable.h"
#include "rules/CharacterLists.h"

#include <string>

namespace
{

// Linear search by address; gives the lowest matching index, or -1, which callers must test before
// using it as an index.
int FindHeldEntry(const CIndexedResourceTable& table, const CPersistentObject* object)
{
  for (int i = 0; i < table.GetEntryCount(); ++i) {
    if (table.GetEntryRecord(i).object == object) {
      return i;
    }
  }
  return -1;
}

// Leaves outPath untouched when the table does not hold the object, so the caller can try the next
// table with it.
bool LocateIn(const CIndexedResourceTable& table, const CPersistentObject* object, const char* extension,
              CRefString& outPath)
{
  const int index = FindHeldEntry(table, object);
  if (index < 0) {
    return false;
  }
  outPath = (std::string(table.GetFolder()) + "/" + table.GetEntryRecord(index).name + extension).c_str();
  return true;
}

bool LocateGameCursor(const CPersistentObject* object, CRefString& outPath)
{
  const CSequenceTable& table = GetGameCursorTable();
  const int index = FindHeldEntry(table, object);
  if (index < 0) {
    return false;
  }
  outPath = (std::string(table.GetFolder()) + "/-" + table.GetEntryRecord(index).name + "/Properties.txt").c_str();
  return true;
}

} // namespace

bool ResolveDefinitionPath(const CPersistentObject* object, CRefString& outPath)
{
  // A null object would otherwise match any entry whose own object pointer is null.
  if (object == nullptr) {
    return false;
  }
  if (LocateGameCursor(object, outPath) || GetMissionDescriptionTable().GetFilePath(object, outPath)) {
    return true;
  }
  const CIndexedResourceTable* textTables[] = {
      &GetStartingRosterTable(),    &GetCharacterRankTable(),     &GetCharacterGenderTable(),
      &GetCharacterFieldTable(),    &GetCharacterRaceTable(),     &GetCharacterAttributeTable(),
      &GetCharacterPortraitTable(), &GetInterfaceGraphicsTable(),
  };
  for (const CIndexedResourceTable* table : textTables) {
    if (LocateIn(*table, object, ".txt", outPath)) {
      return true;
    }
  }
  // The list is reached through another type, so the cast is checked; if it fails, the object
  // counts as not found.
  const auto* damageTypes = dynamic_cast<const CIndexedResourceTable*>(GetDamageTypeList());
  return damageTypes != nullptr && LocateIn(*damageTypes, object, ".TXT", outPath);
}

void RegisterDefinitionPathResolver()
{
  // A function-local static is initialised on the first call only, so later calls register
  // nothing; the comma expression supplies its value.
  static const bool kRegistered = (RegisterSourceFileLocator(&ResolveDefinitionPath), true);
  (void)kRegistered;
}
