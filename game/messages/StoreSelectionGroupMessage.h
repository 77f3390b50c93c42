/*
 * Declares a byte command that names the selection group to store; the group's contents are not
 * part of the message.
 */
#pragma once
// CStoreSelectionGroupMessage, player-to-host message 9

#include "game/messages/ByteCommandMessage.h"

#include <cstdint>

class CStoreSelectionGroupMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CStoreSelectionGroupMessage"; }
  static CStoreSelectionGroupMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};
