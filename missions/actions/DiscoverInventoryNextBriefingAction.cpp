/*
 * Queues one item for the next briefing: the state comes from the acting layer or part, and the
 * item number goes to the state's discovery record.
 */
#include "missions/actions/DiscoverInventoryNextBriefingAction.h"

#include "items/InventoryDefinitionTables.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/CurrentTeam.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CDiscoverInventoryNextBriefingAction, 1.0f, COrvaneAction)

void CDiscoverInventoryNextBriefingAction::DeclareProperties(CPropertyBuilder<CDiscoverInventoryNextBriefingAction>& p)
{
  GameEnumProperty(p, "Item to Discover", &CDiscoverInventoryNextBriefingAction::m_itemToDiscover,
                   &GetInventoryDefinitionList);
}

bool CDiscoverInventoryNextBriefingAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*)
{
  COrvaneSaveData* state = FindLiveState(layer, triggerPart);
  // Entry 0 is the unset default. Negative numbers must stop here too, since the cast below would
  // turn -1 into 4294967295.
  if (m_itemToDiscover <= 0 || state == nullptr) {
    return false;
  }
  state->GetDiscovery().AddNextMissionItem(static_cast<std::uint32_t>(m_itemToDiscover));
  return true;
}
