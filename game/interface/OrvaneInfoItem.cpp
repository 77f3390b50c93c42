/*
 * Keeps one inventory item and turns the info bar's commands into network messages. Each Send
 * method asks LocalCommandPacket for player 0's packet and writes one message into it, or does
 * nothing when there is no packet. None of them touches m_infoItem, which is replaced only through
 * SetInfoItem. The scanner text is held in the game's save data, not here.
 */
#include "game/interface/OrvaneInfoItem.h"

#include "frontend/hud/InfoBarWindow.h"
#include "game/Orvane.h"

#include "game/messages/DestroyByNameMessage.h"
#include "game/messages/JumpToControlledMessage.h"
#include "game/messages/SelectedItemActionMessage.h"
#include "game/messages/SetWeaponOverloadMessage.h"
#include "game/messages/SetWeaponSettingMessage.h"
#include "items/InventoryItem.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetPacket.h"

#include <cstdint>

namespace
{
// The local player's packet to the host; none without a player table.
CNetPacket* LocalCommandPacket(COrvane& game)
{
  CPlayerViewTable* views = game.GetPlayerViewTable();
  return views != nullptr ? views->GetPlayerToHostPacket(0) : nullptr;
}

// A setting goes on the wire as one byte: out-of-range values are clamped
// rather than wrapped into another setting.
std::uint8_t SettingByte(int value)
{
  // For example 300 is sent as 255 and -4 as 0; the bare cast would turn them into 44 and 252.
  return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}
} // namespace

COrvaneInfoItem::COrvaneInfoItem(COrvane& game) : m_game(game) {}

// Defined here, where InventoryItem.h is included, because the unique_ptr member needs the
// complete item type to delete it.
COrvaneInfoItem::~COrvaneInfoItem() = default;

void COrvaneInfoItem::SetInfoItem(CInventoryItem* item)
{
  // Null leaves no item. The item already held must not be passed again: reset would delete it and
  // keep its address.
  m_infoItem.reset(item);
}

const char* COrvaneInfoItem::GetOmnivexText() const
{
  return m_game.GetOrvaneSaveData().GetTexts().GetScannerString();
}

void COrvaneInfoItem::SetOmnivexText(const char* text)
{
  m_game.GetOrvaneSaveData().GetTexts().SetScannerString(text);
  // Comes after the store, so that a listener reading the text back gets the new one.
  CInfoBarWindow::NotifyScannerTextChanged();
}

void COrvaneInfoItem::SendChargeItemSwitch(int value)
{
  if (CNetPacket* packet = LocalCommandPacket(m_game)) {
    // Any non-zero value goes out as 1.
    CSelectedItemActionMessage::GetInstance().Write(*packet, value != 0 ? 1 : 0);
  }
}

void COrvaneInfoItem::SendWeaponSetting(int setting)
{
  if (CNetPacket* packet = LocalCommandPacket(m_game)) {
    CSetWeaponSettingMessage::GetInstance().Write(*packet, SettingByte(setting));
  }
}

void COrvaneInfoItem::SendWeaponSettingPair(bool flag, float value)
{
  if (CNetPacket* packet = LocalCommandPacket(m_game)) {
    CSetWeaponOverloadMessage::GetInstance().Write(*packet, flag, value);
  }
}

void COrvaneInfoItem::SendJumpToControlledEntity()
{
  if (CNetPacket* packet = LocalCommandPacket(m_game)) {
    CJumpToControlledMessage::GetInstance().Write(*packet);
  }
}

void COrvaneInfoItem::SendTriggerByName(const char* name)
{
  if (CNetPacket* packet = LocalCommandPacket(m_game)) {
    CDestroyByNameMessage::GetInstance().Write(*packet, name);
  }
}
