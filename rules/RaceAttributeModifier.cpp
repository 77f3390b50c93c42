/*
 * Describes the two settings of a modifier: an attribute chosen from the character attribute list
 * and an amount that defaults to 0.
 */
#include "rules/RaceAttributeModifier.h"

#include "core/PropertyBuilder.h"
#include "rules/CharacterLists.h"

IMPLEMENT_PERSISTENT(CRaceAttributeModifier, 1.0f, CPersistentObject)

void CRaceAttributeModifier::DeclareProperties(CPropertyBuilder<CRaceAttributeModifier>& p)
{
  p.Enum("Attribute", &CRaceAttributeModifier::m_attribute, static_cast<CNamedList*>(&GetCharacterAttributeTable()));
  p.Float("Value", &CRaceAttributeModifier::m_value, 0.0f);
}
