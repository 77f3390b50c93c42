#pragma once
// CQuellorBackground: how a mission's team selection dresses the squad: the
// animated picture behind it, where each member's figure stands, whether
// the quellor effect (with its sound) plays when the player leaves for the
// mission, and decorations. One text file a background in "Quellor
// Backgrounds"; a missing file is written with the defaults.

#include "core/DefinitionTable.h"
#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "rules/ListDefinitionItem.h"

#include <cstdint>

class CNernie;

class CQuellorBackground : public CListDefinitionItem
{
  DECLARE_PERSISTENT(CQuellorBackground)
public:
  // The members' places a background gives without a "Position" key.
  static constexpr int kDefaultPlaces = 6;

  CQuellorBackground() { ResetProperties(); }
  // The defaults, with six places at (0, 0).
  void ResetProperties() override;

  int GetBackgroundSequence() const { return m_backgroundSequence; }
  bool ShowsQuellorEffect() const { return m_showQuellorEffect != 0; }
  // Entry 0 plays nothing.
  int GetStartMissionSound() const { return m_startMissionSound; }
  std::uint32_t GetPlaceCount() const { return m_positions.GetCount(); }
  const SIntPair& GetPlace(std::uint32_t index) const { return m_positions[index]; }
  std::uint32_t GetNernieCount() const { return m_nernies.GetCount(); }
  // Null for an empty element.
  CNernie* GetNernie(std::uint32_t index) const;

private:
  std::uint8_t m_showQuellorEffect = 1;
  std::int32_t m_backgroundSequence = 0;
  std::int32_t m_startMissionSound = 0;
  TArray<SIntPair> m_positions;
  TArray<TObjectPtr<CNernie>> m_nernies;
};

// The list "Quellor Background" over the folder "Quellor Backgrounds";
// entries load on first use (an index beyond the list gives entry 0).
CDefinitionTable& GetQuellorBackgroundTable();
// The entry, loaded on first use; null when the list has no such entry.
CQuellorBackground* FindQuellorBackground(int entry);
