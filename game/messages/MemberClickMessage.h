/*
 * Declares a command held in a single byte, which Write packs and hands to CByteCommandMessage and
 * which Apply unpacks for the handler.
 */
#pragma once
// CMemberClickMessage, player-to-host message 22: member index (bits 0 to 6), flag bit 7.

#include "game/messages/ByteCommandMessage.h"

#include <cstdint>

class CMemberClickMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CMemberClickMessage"; }
  static CMemberClickMessage& GetInstance();
  bool Write(CNetPacket& packet, int member, bool flag) const;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};
