#pragma once
// CDestroyByNameMessage, player-to-host message 27: a part name. The wire takes any string, but the host acts only on
// kRemoteMineName (see IPlayerCommandHandler::DestroyByName).

#include "game/PlayerCommandMessage.h"

// The one part name a player may set off (the remote-mine panel's).
inline constexpr const char* kRemoteMineName = "Remote Mine";

class CDestroyByNameMessage : public CPlayerCommandMessage
{
public:
  const char* GetName() const override { return "CDestroyByNameMessage"; }
  static CDestroyByNameMessage& GetInstance();
  bool Write(CNetPacket& packet, const char* name) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
};
