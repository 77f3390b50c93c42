#pragma once
// CDestroyByNameMessage, player-to-host message 27: a part name. The wire takes any string, but the host acts only on
// kRemoteMineName (see IPlayerCommandHandler::DestroyByName).

#include "game/messages/PlayerCommandMessage.h"

// The one part name a player may set off (the remote-mine panel's).
inline constexpr const char* kRemoteMineName = "Remote Mine";

class CDestroyByNameMessage : public CPlayerCommandMessage
{
public:
  bool Receive(CNetPacket& packet, int player) override;
  const char* GetName() const override { return "CDestroyByNameMessage"; }
  static CDestroyByNameMessage& GetInstance();
  bool Write(CNetPacket& packet, const char* name) const;
};
