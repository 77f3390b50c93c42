// The host's side of a player's item choice: the chosen item becomes the
// selected members' current item, its state goes to the player's info panel
// (each step too), and the weapon buttons of that panel reach the selected
// members' weapons.

#include "game/input/OrvaneItemUse.h"

#include "game/Orvane.h"

#include "game/messages/CloseMessageWindowMessage.h"
#include "game/messages/SetCurrentItemMessage.h"
#include "game/players/GamePlayerTable.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetPacket.h"

namespace
{
constexpr std::uint8_t kNoItemByte = 255;

// The table answers its first entry for an index it does not hold.
bool IsDefinitionIndex(int definition)
{
  return definition >= 0 && definition < GetInventoryDefinitionTable().GetEntryCount();
}

void WriteItemStateOrCloseTo(CInventoryItem* item, CNetPacket& packet)
{
  if (item != nullptr) {
    item->WriteNetState(packet, true);
  } else {
    CCloseMessageWindowMessage::GetInstance().Write(packet);
  }
}
} // namespace

bool COrvaneItemUse::IsGameItemDefinition(int definition)
{
  return IsDefinitionIndex(definition) && dynamic_cast<const COrvaneInventoryItemDefinition*>(
                                              GetInventoryDefinitionTable().GetEntry(definition)) != nullptr;
}

CInventoryItem* COrvaneItemUse::FindCarriedItem(CLayerPart* member, int definition)
{
  CInventory* inventory = member != nullptr ? member->GetInventory() : nullptr;
  return inventory != nullptr ? inventory->FindItemByDefinition(definition) : nullptr;
}

void COrvaneItemUse::SelectItemForPlayer(int definition, int player)
{
  CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  CNetPacket* packet = m_game.GetPacketToPlayer(player);
  if (record == nullptr || packet == nullptr || (definition != -1 && !IsDefinitionIndex(definition))) {
    return;
  }
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  state.GetSelectedItems().SetSelectedCurrentItem(definition, player);
  record->selectedItem = definition;
  // No item chosen: no member's item to look for, the panel closes.
  CInventoryItem* carried =
      definition != -1 ? FindCarriedItem(state.GetSelections().FindSelectingPlayerMember(player), definition) : nullptr;
  WriteItemStateOrCloseTo(carried, *packet);
  CSetCurrentItemMessage::GetInstance().Write(*packet,
                                              definition < 0 ? kNoItemByte : static_cast<std::uint8_t>(definition));
}

void COrvaneItemUse::SendChosenItemState(int player)
{
  const CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  if (record == nullptr || !IsGameItemDefinition(record->selectedItem)) {
    return;
  }
  WriteItemStateOrClose(GetChosenItem(player), player);
}

void COrvaneItemUse::WriteItemStateOrClose(CInventoryItem* item, int player)
{
  if (CNetPacket* packet = m_game.GetPacketToPlayer(player)) {
    WriteItemStateOrCloseTo(item, *packet);
  }
}

void COrvaneItemUse::SetWeaponSetting(int setting, int player)
{
  if (m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player) != nullptr) {
    m_game.GetOrvaneSaveData().GetSelectedItems().SetSelectedWeaponSetting(setting, player);
  }
}

void COrvaneItemUse::SetWeaponSettingPair(bool on, float seconds, int player)
{
  if (m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player) != nullptr) {
    m_game.GetOrvaneSaveData().GetSelectedItems().SetSelectedOverload(on, seconds, player);
  }
}
