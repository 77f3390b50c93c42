#include "game/Orvane.h"

#include "game/messages/DestroyByNameMessage.h"
#include "game/messages/JumpToControlledMessage.h"
#include "game/messages/SelectedItemActionMessage.h"
#include "game/messages/SetWeaponOverloadMessage.h"
#include "game/messages/SetWeaponSettingMessage.h"
#include "items/InventoryItem.h"
#include "kernel/PlayerViewTable.h"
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
  return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}
} // namespace

void COrvane::SInfoItemDeleter::operator()(CInventoryItem* item) const
{
  delete item;
}

void COrvane::SetInfoItem(CInventoryItem* item)
{
  m_infoItem.reset(item);
}

void COrvane::SendChargeItemSwitch(int value)
{
  if (CNetPacket* packet = LocalCommandPacket(*this)) {
    CSelectedItemActionMessage::GetInstance().Write(*packet, value != 0 ? 1 : 0);
  }
}

void COrvane::SendWeaponSetting(int setting)
{
  if (CNetPacket* packet = LocalCommandPacket(*this)) {
    CSetWeaponSettingMessage::GetInstance().Write(*packet, SettingByte(setting));
  }
}

void COrvane::SendWeaponSettingPair(bool flag, float value)
{
  if (CNetPacket* packet = LocalCommandPacket(*this)) {
    CSetWeaponOverloadMessage::GetInstance().Write(*packet, flag, value);
  }
}

void COrvane::SendJumpToControlledEntity()
{
  if (CNetPacket* packet = LocalCommandPacket(*this)) {
    CJumpToControlledMessage::GetInstance().Write(*packet);
  }
}

void COrvane::SendTriggerByName(const char* name)
{
  if (CNetPacket* packet = LocalCommandPacket(*this)) {
    CDestroyByNameMessage::GetInstance().Write(*packet, name);
  }
}
