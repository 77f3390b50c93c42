#pragma once
// CItemStateMessage, host-to-player: the state record of the chosen item of
// the player's current member, one message per game item class (named
// "<class name> item state"). The receiving game keeps a copy of the item,
// its info item: a record of the same class (exactly) updates it, a record
// of another class replaces it with a new default item of this one. A game
// that is not running reads the record into a scratch item, so the packet
// stays in step.

#include "net/NetPacket.h"

#include <string>

class CInventoryItem;

class CItemStateMessage : public CNetMessage
{
public:
  using FCreateItem = CInventoryItem* (*)();

  CItemStateMessage(const char* className, FCreateItem create);
  // False when the record was cut off by the end of the packet.
  bool Receive(CNetPacket& packet, int player) override;
  const char* GetName() const override { return m_name.c_str(); }

private:
  std::string m_className;
  std::string m_name;
  FCreateItem m_create;
};

// The item classes' messages on the host-to-player packet, twelve in this
// order: game item, counted item, projectile weapon, remote weapon, hand
// weapon, charge item, invisibility band, psyche controller, psyche
// displacement, energy weapon, the projectile weapon again (a number never
// written: writing finds the first), remote mine.
void RegisterItemNetMessages(CNetPacket& hostToPlayer);
