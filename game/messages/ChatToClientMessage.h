#pragma once
// CChatToClientMessage, host-to-player message 32 (and 62): a line for the received text-line queue.

#include "game/messages/HostReportMessage.h"

#include <cstddef>

class CChatToClientMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CChatToClientMessage"; }
  static CChatToClientMessage& GetInstance();
  // Relayed lines are the sender's name (16), ": " and a chat line.
  static constexpr std::size_t kMaxLineLength = 16 + 2 + 255;
  bool Write(CNetPacket& packet, const char* text) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};
