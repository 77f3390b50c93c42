#pragma once
// CReplaceTeamAction: the squad becomes the listed roster members, who
// appear at "New Spawn Point Name"; the old members stay on the map, or die
// with "Delete Old Team". Outside play the list waits for the next start.

#include "core/ObjectProperties.h"
#include "core/RefString.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>
#include <vector>

class CReplaceTeamAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CReplaceTeamAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  // Loads the new members' body models now, so the swap reads nothing from
  // disk while the game runs.
  void AfterLoad() override;
  void SetTeamList(const std::vector<int>& rosterIndices);

private:
  TArray<std::int32_t> m_teamList;
  CRefString m_spawnPointName;
  std::uint8_t m_deleteOldTeam = 0;
};
