#pragma once
// CNeedItemMissionObjective: fails as soon as, after a death, no living
// member of the current team carries an item of the needed definition.
// Files written under its old class name still load.

#include "missions/StandardMissionObjective.h"

class CNeedItemMissionObjective : public CStandardMissionObjective
{
  DECLARE_PERSISTENT(CNeedItemMissionObjective)
public:
  void OnEvent(CLayer* layer, int eventKind, CLayerPart* part) override;
  int GetItemNeeded() const { return m_itemNeeded; }

private:
  // Whether a member of the current team with hit points left carries it.
  bool IsItemCarried(CLayer* layer, CLayerPart* part) const;

  // Index into the item definition table; 0 switches the check off.
  std::int32_t m_itemNeeded = 0;
};
