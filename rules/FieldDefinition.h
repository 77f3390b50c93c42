#pragma once
// CFieldDefinition: one field (department) of the player's characters, one
// file in "Character/Field": the races whose members may take it, whether
// the player's members may, and a starting inventory.

#include "rules/StartingInventoryDefinition.h"

#include <cstdint>

class CFieldDefinition : public CStartingInventoryDefinition
{
  DECLARE_PERSISTENT(CFieldDefinition)
public:
  // The defaults, with every race of "Character Races" usable.
  void ResetProperties() override;
  // Whether a member of the race (an index of "Character Races", the race of
  // the member's portrait) may have this field: "Available To Player" and
  // the race's bit of "Usable Race".
  bool IsUsableBy(int race) const;
  std::uint32_t GetUsableRaces() const { return m_usableRace; }
  bool IsAvailableToPlayer() const { return m_availableToPlayer != 0; }

private:
  std::uint32_t m_usableRace = 0;
  std::uint8_t m_availableToPlayer = 1;
};

// The first field of "Character Field" open to a member of the race; 0 when
// none is.
int FindFirstFieldFor(int race);
