#pragma once
// CVisionStateMessage, host-to-player message 41: the echo of the player's vision state.

#include "game/messages/ByteReportMessage.h"

#include <cstdint>

class CVisionStateMessage : public CByteReportMessage
{
public:
  const char* GetName() const override { return "CVisionStateMessage"; }
  static CVisionStateMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, std::uint8_t value) override;
};
