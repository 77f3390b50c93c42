/*
 * Keeps the races a gender applies to as a bit mask, set to every race by a reset and tested by
 * race index.
 */
#include "rules/GenderDefinition.h"

#include "core/PropertyBuilder.h"
#include "rules/CharacterLists.h"
#include "rules/RaceMask.h"

IMPLEMENT_PERSISTENT(CGenderDefinition, 1.0f, CListDefinitionItem)

void CGenderDefinition::DeclareProperties(CPropertyBuilder<CGenderDefinition>& p)
{
  p.Flags("Race", &CGenderDefinition::m_race, &GetCharacterRaceTable());
}

void CGenderDefinition::ResetProperties()
{
  CListDefinitionItem::ResetProperties();
  // With 3 races listed the mask is 7.
  m_race = AllRacesMask(GetCharacterRaceTable().GetCount());
}

bool CGenderDefinition::AppliesTo(int race) const
{
  return MaskHoldsRace(m_race, race);
}
