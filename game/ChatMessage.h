#pragma once
// CChatMessage, player-to-host message 21 (and 30): one string; nothing is written for a null text. The host
// keeps the line cut to kMaxChatLength characters without control
// characters.

#include "game/PlayerCommandMessage.h"

#include <cstddef>

// Chat lines are cut to this many characters on receipt.
inline constexpr std::size_t kMaxChatLength = 255;

class CChatMessage : public CPlayerCommandMessage
{
public:
  const char* GetName() const override { return "CChatMessage"; }
  static CChatMessage& GetInstance();
  bool Write(CNetPacket& packet, const char* text) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
};

// A received text made safe to keep and show, in its own buffer: control
// characters removed, cut to at most maxLength characters.
void CleanChatText(char* text, std::size_t maxLength);
