#pragma once
// CGenderDefinition: one gender of the player's characters, one file in
// "Character/Gender", with the races it applies to.

#include "rules/ListDefinitionItem.h"

#include <cstdint>

class CGenderDefinition : public CListDefinitionItem
{
  DECLARE_PERSISTENT(CGenderDefinition)
public:
  // The defaults, with every race of "Character Races".
  void ResetProperties() override;
  bool AppliesTo(int race) const;
  std::uint32_t GetRaces() const { return m_race; }

private:
  std::uint32_t m_race = 0;
};
