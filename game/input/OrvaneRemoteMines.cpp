// The host's side of the remote-mine panel's detonation: the placed mines of
// every map go off a quarter of a second later, each destroying itself.

#include "game/input/OrvaneItemUse.h"

#include "game/Orvane.h"

#include "core/ObjectPointerList.h"
#include "entities/EntityDestructable.h"
#include "game/messages/DestroyByNameMessage.h"
#include "game/players/GamePlayerTable.h"
#include "items/Inventory.h"
#include "items/orvane/OrvaneRemoteMineInventoryItem.h"
#include "kernel/ActionQueue.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/SortList2D.h"
#include "missions/OrvaneSaveData.h"
#include "scripting/actions/parts/DestroyAction.h"

#include <cstring>

namespace
{
constexpr float kDetonationDelay = 0.25f;

bool CarriesRemoteMine(CLayerPart* member)
{
  const CInventory* inventory = member != nullptr ? member->GetInventory() : nullptr;
  for (std::uint32_t i = 0; inventory != nullptr && i < inventory->GetItemCount(); ++i) {
    if (dynamic_cast<const COrvaneRemoteMineInventoryItem*>(inventory->GetItem(static_cast<int>(i))) != nullptr) {
      return true;
    }
  }
  return false;
}
} // namespace

void COrvaneItemUse::DestroyByName(const char* name, int player)
{
  // The wire takes any name; only the mines' own, and only from a player
  // whose selection could have placed them, may destroy anything.
  if (name == nullptr || std::strcmp(name, kRemoteMineName) != 0 ||
      m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player) == nullptr) {
    return;
  }
  const COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  bool armed = false;
  for (int i = 0; i < state.GetSelections().GetSelectedCount(player) && !armed; ++i) {
    armed = CarriesRemoteMine(state.GetSelections().GetSelected(i, player));
  }
  if (!armed) {
    return;
  }
  CDestroyAction destroy;
  destroy.ResetProperties();
  destroy.SetTargetName("$Trigger");
  CObjectPointerList found;
  for (int index = 0; index < m_game.GetLayerSlotCount(); ++index) {
    CLayer* layer = m_game.GetLayerAt(index);
    CSortList2D* grid = layer != nullptr ? layer->GetGrid() : nullptr;
    if (grid == nullptr) {
      continue;
    }
    grid->FindByName(found, name, LayerPartActive | LayerPartVisible, 0, 0);
    for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
      auto* mine = found.GetPartAs<CLayerPart>(i);
      if (dynamic_cast<CEntityDestructable*>(mine) != nullptr) {
        CActionQueue::AddCloneToLayer(layer, kDetonationDelay, mine, mine, nullptr, destroy);
      }
    }
  }
}
