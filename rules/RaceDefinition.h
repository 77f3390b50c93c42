#pragma once
// CRaceDefinition: one race of the player's characters, one file in
// "Character/Race": what it adds to each attribute, and a starting inventory.

#include "core/ObjectProperties.h"
#include "rules/RaceAttributeModifier.h"
#include "rules/StartingInventoryDefinition.h"

class CRaceDefinition : public CStartingInventoryDefinition
{
  DECLARE_PERSISTENT(CRaceDefinition)
public:
  // The defaults, with one modifier of 0 per attribute of "Character
  // Attributes" (modifier i for attribute i), so a file names only what it
  // changes.
  void ResetProperties() override;
  // The value of the modifier at that position (the modifier's own attribute
  // is not asked); 0 past the modifiers.
  float GetModifierValue(int index) const;
  std::uint32_t GetModifierCount() const { return m_modifiers.GetCount(); }

private:
  TObjectArray<CRaceAttributeModifier> m_modifiers;
};

// The race definition at the index of "Character Races"; null outside the
// list or while it loads.
CRaceDefinition* GetRaceDefinition(int race);
