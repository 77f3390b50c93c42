/*
 * Gives a race one modifier per character attribute and answers them by position, so the order of
 * the attribute table decides which value goes with which attribute.
 */
#include "rules/RaceDefinition.h"

#include "core/PropertyBuilder.h"
#include "rules/CharacterLists.h"

IMPLEMENT_PERSISTENT(CRaceDefinition, 2.0f, CStartingInventoryDefinition)

void CRaceDefinition::DeclareProperties(CPropertyBuilder<CRaceDefinition>& p)
{
  p.ObjectArray("Modifiers", &CRaceDefinition::m_modifiers);
}

void CRaceDefinition::ResetProperties()
{
  CStartingInventoryDefinition::ResetProperties();
  auto* modifiers = static_cast<CObjectArrayProperty*>(GetStaticClassInfo()->FindProperty("Modifiers"));
  // Goes down to 0 first, so that no modifier of an earlier read is carried over into the new
  // array.
  modifiers->Resize(PropertyTarget(this), 0);
  const int attributes = GetCharacterAttributeTable().GetCount();
  modifiers->Resize(PropertyTarget(this), static_cast<std::uint32_t>(attributes));
  for (int i = 0; i < attributes; ++i) {
    CRaceAttributeModifier& modifier = m_modifiers[static_cast<std::uint32_t>(i)];
    modifier.SetAttribute(i);
    modifier.SetValue(0.0f);
  }
}

float CRaceDefinition::GetModifierValue(int index) const
{
  // With 5 modifiers, index 4 is the last one answered; 5 and -1 both give 0.
  if (index < 0 || static_cast<std::uint32_t>(index) >= m_modifiers.GetCount()) {
    return 0.0f;
  }
  return m_modifiers[static_cast<std::uint32_t>(index)].GetValue();
}

CRaceDefinition* GetRaceDefinition(int race)
{
  CDefinitionTable& races = GetCharacterRaceTable();
  if (race < 0 || race >= races.GetEntryCount()) {
    return nullptr;
  }
  // The cast also gives null for an entry of another class.
  return dynamic_cast<CRaceDefinition*>(races.GetEntry(race));
}
