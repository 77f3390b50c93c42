/*
 * Holds the five character definition tables as function-local statics, each built and registered
 * on its first request. The fill, load and reset loops walk one shared array, so all three keep
 * the same order. FillCharacterLists has to run before LoadCharacterDefinitions, which walks only
 * the entries a table already has.
 */
#include "rules/CharacterLists.h"

#include "core/EngineState.h"
#include "core/FileList.h"

#include <cstring>

namespace
{
// The attribute-noise actions default to "Stealth": the name resolves
// before the attributes are read.
void RestoreAttributes(CDefinitionTable& table)
{
  const char* names[] = {"Stealth"};
  table.SetEntries(names, 1);
}

// A list registers under its title when first asked for, so that a property
// made at start-up in another file finds it whatever the order of start-up.
class CCharacterList : public CDefinitionTable
{
public:
  CCharacterList(const char* title, const char* folder, const char* className)
      : CDefinitionTable(title, folder, ".txt", className, false)
  {
    GetNamedListRegistry().Add(title, this, 0);
  }
};
} // namespace

CDefinitionTable& GetCharacterRankTable()
{
  static CCharacterList table("Character Rank", "Character/Rank", "CRankDefinition");
  return table;
}

CDefinitionTable& GetCharacterRaceTable()
{
  static CCharacterList table("Character Races", "Character/Race", "CRaceDefinition");
  return table;
}

CDefinitionTable& GetCharacterFieldTable()
{
  static CCharacterList table("Character Field", "Character/Field", "CFieldDefinition");
  return table;
}

const char* GetCharacterEntryName(CDefinitionTable& table, int index)
{
  if (index < 0 || index >= table.GetEntryCount()) {
    return nullptr;
  }
  // An entry "Bosses/Ogre" gives "Ogre", and a name without a slash is returned whole. The result
  // points into the record's own name, so it must not outlive that record.
  const char* name = table.GetEntryRecord(index).name;
  const char* slash = std::strrchr(name, '/');
  return slash != nullptr ? slash + 1 : name;
}

CDefinitionTable& GetCharacterGenderTable()
{
  static CCharacterList table("Character Gender", "Character/Gender", "CGenderDefinition");
  return table;
}

CDefinitionTable& GetCharacterAttributeTable()
{
  static CCharacterList table("Character Attributes", "Character/Attributes", "CAttributeDefinition");
  // A static initialiser runs once, so later calls do not replace a filled list with "Stealth"
  // alone.
  static const bool seeded = (RestoreAttributes(table), true);
  (void)seeded;
  return table;
}

namespace
{
// Building this array calls all five getters, which creates and registers the tables at start-up.
CDefinitionTable* const kFillOrder[] = {&GetCharacterAttributeTable(), &GetCharacterRaceTable(),
                                        &GetCharacterGenderTable(), &GetCharacterFieldTable(),
                                        &GetCharacterRankTable()};
} // namespace

void FillCharacterLists()
{
  for (CDefinitionTable* table : kFillOrder) {
    table->Fill();
  }
}

void LoadCharacterDefinitions()
{
  for (CDefinitionTable* table : kFillOrder) {
    for (int i = 0; i < table->GetEntryCount(); ++i) {
      // The result is dropped on purpose: asking for the entry is what loads it.
      table->GetEntry(i);
    }
  }
}

namespace
{
const bool kCharacterListsResetAdded = AddEngineStateReset([] {
  for (CDefinitionTable* table : kFillOrder) {
    table->DeleteObjects();
  }
  // Comes after the loop, so that "Stealth" resolves again once the objects are gone.
  RestoreAttributes(GetCharacterAttributeTable());
});
} // namespace
