/*
 * Brings the player's copy of an item up to date from the host's record. Each item class has its
 * own message object, which pairs the class name with a function that creates a default item.
 * Receive picks the item to read into, and the item's ReadNetState takes the record from the
 * packet. RegisterItemNetMessages puts these messages on the packet in a fixed order.
 */
#include "game/messages/ItemStateMessage.h"

#include "core/ClassInfo.h"
#include "core/StringUtil.h"
#include "entities/orvane/OrvaneInvisBandInventoryItem.h"
#include "game/flow/ServedGame.h"
#include "items/orvane/ItemNetState.h"
#include "items/orvane/OrvaneChargeInventoryItem.h"
#include "items/orvane/OrvaneCountInventoryItem.h"
#include "items/orvane/OrvaneEnergyWeaponInventoryItem.h"
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneProjectileWeaponInventoryItem.h"
#include "items/orvane/OrvaneRemoteMineInventoryItem.h"
#include "items/orvane/OrvaneRemoteWeaponInventoryItem.h"
#include "missions/orvane/OrvanePsycheControllerInventoryItem.h"
#include "missions/orvane/OrvanePsycheDisplacementInventoryItem.h"

#include <memory>

CItemStateMessage::CItemStateMessage(const char* className, FCreateItem create)
    : m_className(className), m_name(std::string(className) + kItemStateMessageSuffix), m_create(create)
{
}

bool CItemStateMessage::Receive(CNetPacket& packet, int)
{
  COrvane* game = GetServedOrvane();
  if (game == nullptr) {
    // The record is read even without a game, since only the item knows how long it is; the
    // scratch item is freed on return.
    std::unique_ptr<CInventoryItem> scratch(m_create());
    return scratch->ReadNetState(packet);
  }
  CInventoryItem* info = game->GetRoles().GetInfoItemSide().GetInfoItem();
  // The names must match, so an item of a derived class with its own name is replaced, not
  // updated.
  if (info == nullptr || !SameText(info->GetClassInfo()->GetClassName(), m_className.c_str())) {
    info = m_create();
    // The new item is set before its record is read, so it stays the info item even if the read
    // fails.
    game->GetRoles().GetInfoItemSide().SetInfoItem(info);
  }
  return info->ReadNetState(packet);
}

namespace
{
template <class T> CNetMessage* MessageOf()
{
  // Each T gets its own static message, built on the first call; later calls for the same T return
  // the same object. The lambda captures nothing, so it converts to the plain function pointer
  // FCreateItem.
  static CItemStateMessage message(T::GetStaticClassInfo()->GetClassName(),
                                   [] { return static_cast<CInventoryItem*>(new T()); });
  return &message;
}
} // namespace

void RegisterItemNetMessages(CNetPacket& hostToPlayer)
{
  // The second projectile weapon entry is the same object as the first but holds a place in the
  // order; without it the remote mine would move up one.
  CNetMessage* const messages[] = {
      MessageOf<COrvaneInventoryItem>(),
      MessageOf<COrvaneCountInventoryItem>(),
      MessageOf<COrvaneProjectileWeaponInventoryItem>(),
      MessageOf<COrvaneRemoteWeaponInventoryItem>(),
      MessageOf<COrvaneHandWeaponInventoryItem>(),
      MessageOf<COrvaneChargeInventoryItem>(),
      MessageOf<COrvaneInvisBandInventoryItem>(),
      MessageOf<COrvanePsycheControllerInventoryItem>(),
      MessageOf<COrvanePsycheDisplacementInventoryItem>(),
      MessageOf<COrvaneEnergyWeaponInventoryItem>(),
      MessageOf<COrvaneProjectileWeaponInventoryItem>(),
      MessageOf<COrvaneRemoteMineInventoryItem>(),
  };
  for (CNetMessage* message : messages) {
    hostToPlayer.RegisterMessage(message);
  }
}
