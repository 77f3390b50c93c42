// The live game state's operations on the items of a player's selection:
// finding the member who carries the item an order needs, and the current
// item, weapon setting and overload the inventory bar sets for all of them.

#include "missions/OrvaneSelectedItems.h"

#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"

namespace
{
bool HasRoundsLeft(const CInventoryItem& item)
{
  const int quantity = item.GetQuantity();
  return quantity == -1 || quantity > 0;
}

CInventoryItem* CurrentItemOf(CLayerPart* part)
{
  const CInventory* inventory = part != nullptr ? part->GetInventory() : nullptr;
  return inventory != nullptr ? inventory->GetItem(inventory->GetCurrentIndex()) : nullptr;
}

COrvaneWeaponInventoryItem* CurrentWeaponOf(CLayerPart* part)
{
  return dynamic_cast<COrvaneWeaponInventoryItem*>(CurrentItemOf(part));
}

// Whether the part's current item is of the definition (with rounds left
// when asked).
bool CurrentItemMatches(CLayerPart* part, int definition, bool needRounds)
{
  const CInventoryItem* item = CurrentItemOf(part);
  return item != nullptr && item->GetDefinitionIndex() == definition && (!needRounds || HasRoundsLeft(*item));
}

// Whether any item of the part's inventory is of the definition (with rounds
// left when asked).
bool InventoryMatches(CLayerPart* part, int definition, bool needRounds)
{
  const CInventory* inventory = part != nullptr ? part->GetInventory() : nullptr;
  for (std::uint32_t i = 0; inventory != nullptr && i < inventory->GetItemCount(); ++i) {
    const CInventoryItem* item = inventory->GetItem(static_cast<int>(i));
    if (item != nullptr && item->GetDefinitionIndex() == definition && (!needRounds || HasRoundsLeft(*item))) {
      return true;
    }
  }
  return false;
}

using ItemMatch = bool (*)(CLayerPart*, int, bool);

// Of the player's selection, the first part matching with rounds left, else
// the first matching at all.
CLayerPart* FindSelectedWith(const COrvaneSaveData& state, int definition, int player, ItemMatch matches)
{
  if (definition <= 0) {
    return nullptr;
  }
  int discovered = definition;
  if (!state.GetDiscoveredItem(definition, discovered)) {
    discovered = definition;
  }
  for (bool needRounds : {true, false}) {
    for (int i = 0; i < state.GetSelections().GetSelectedCount(player); ++i) {
      CLayerPart* part = state.GetSelections().GetSelected(i, player);
      if (matches(part, discovered, needRounds)) {
        return part;
      }
    }
  }
  return nullptr;
}
} // namespace

CLayerPart* COrvaneSelectedItems::FindMemberWithItem(int definition, int player) const
{
  return FindSelectedWith(m_state, definition, player, &CurrentItemMatches);
}

CLayerPart* COrvaneSelectedItems::FindTeamMemberWithItem(int definition, int player) const
{
  return FindSelectedWith(m_state, definition, player, &InventoryMatches);
}

void COrvaneSelectedItems::SetSelectedCurrentItem(int definition, int player)
{
  if (definition == -1) {
    return;
  }
  for (int i = 0; i < m_state.GetSelections().GetSelectedCount(player); ++i) {
    CInventory* inventory = m_state.GetSelections().GetSelected(i, player)->GetInventory();
    const int index = inventory != nullptr ? inventory->FindIndexByDefinition(definition) : -1;
    if (index != -1) {
      inventory->SetCurrentIndex(index);
    }
  }
}

void COrvaneSelectedItems::SetSelectedWeaponSetting(int setting, int player)
{
  for (int i = 0; i < m_state.GetSelections().GetSelectedCount(player); ++i) {
    if (COrvaneWeaponInventoryItem* weapon = CurrentWeaponOf(m_state.GetSelections().GetSelected(i, player))) {
      weapon->SetWeaponSetting(setting);
    }
  }
}

void COrvaneSelectedItems::SetSelectedOverload(bool on, float seconds, int player)
{
  for (int i = 0; i < m_state.GetSelections().GetSelectedCount(player); ++i) {
    if (COrvaneWeaponInventoryItem* weapon = CurrentWeaponOf(m_state.GetSelections().GetSelected(i, player))) {
      weapon->SetOverload(on, seconds);
    }
  }
}
