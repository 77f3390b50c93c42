/*
 * Answers from the live state's discovery flags, after checking that the item number lies within
 * them.
 */
#include "missions/actions/IsDiscoveredAction.h"

#include "items/InventoryDefinitionTables.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/CurrentTeam.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CIsDiscoveredAction, 1.0f, COrvaneAction)

void CIsDiscoveredAction::DeclareProperties(CPropertyBuilder<CIsDiscoveredAction>& p)
{
  GameEnumProperty(p, "Item to check", &CIsDiscoveredAction::m_itemToCheck, &GetInventoryDefinitionList);
}

bool CIsDiscoveredAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*)
{
  const COrvaneSaveData* state = FindLiveState(layer, triggerPart);
  // The sign is tested before the cast, so a negative number never reaches the unsigned
  // comparison. With 40 flags, 39 is looked up and 40 answers false.
  if (state == nullptr || m_itemToCheck < 0 ||
      static_cast<std::uint32_t>(m_itemToCheck) >= state->GetDiscovery().GetDiscoveredFlagCount()) {
    return false;
  }
  return state->GetDiscovery().IsItemDiscovered(static_cast<std::uint32_t>(m_itemToCheck));
}
