/*
 * Declares a byte command whose value is a selection group; Apply gets that value together with
 * the player who sent it.
 */
#pragma once
// CRecallSelectionGroupMessage, player-to-host message 10

#include "game/messages/ByteCommandMessage.h"

#include <cstdint>

class CRecallSelectionGroupMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CRecallSelectionGroupMessage"; }
  static CRecallSelectionGroupMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};
