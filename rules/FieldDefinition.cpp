/*
 * Ties each character field to the races that may take it: a reset fills the race mask with every
 * race, the "Usable Race" flags can narrow it, and lookups then test one race index against it.
 */
#include "rules/FieldDefinition.h"

#include "core/PropertyBuilder.h"
#include "rules/CharacterLists.h"
#include "rules/RaceMask.h"

IMPLEMENT_PERSISTENT(CFieldDefinition, 3.0f, CStartingInventoryDefinition)

void CFieldDefinition::DeclareProperties(CPropertyBuilder<CFieldDefinition>& p)
{
  p.Flags("Race/Usable Race", &CFieldDefinition::m_usableRace, &GetCharacterRaceTable());
  p.Byte("Available To Player", &CFieldDefinition::m_availableToPlayer, 1);
}

void CFieldDefinition::ResetProperties()
{
  CStartingInventoryDefinition::ResetProperties();
  m_usableRace = AllRacesMask(GetCharacterRaceTable().GetCount());
}

bool CFieldDefinition::IsUsableBy(int race) const
{
  return m_availableToPlayer != 0 && MaskHoldsRace(m_usableRace, race);
}

int FindFirstFieldFor(int race)
{
  CDefinitionTable& fields = GetCharacterFieldTable();
  for (int i = 0; i < fields.GetEntryCount(); ++i) {
    const auto* field = dynamic_cast<const CFieldDefinition*>(fields.GetEntry(i));
    if (field != nullptr && field->IsUsableBy(race)) {
      return i;
    }
  }
  // Index 0 is also the answer when the first field really is open, so the result alone does not
  // tell the two cases apart.
  return 0;
}
