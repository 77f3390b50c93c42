#pragma once
// CChatMessage, player-to-host message 21 (and 30): one string; nothing is written for a null text. The host
// keeps the line cut to kMaxChatLength characters without control
// characters.

#include "game/messages/PlayerCommandMessage.h"
#include "game/players/ChatLineQueue.h"

#include <cstddef>
#include <string_view>

class CChatMessage : public CPlayerCommandMessage
{
public:
  bool Receive(CNetPacket& packet, int player) override;
  const char* GetName() const override { return "CChatMessage"; }
  static CChatMessage& GetInstance();
  bool Write(CNetPacket& packet, const char* text) const;
};

// A received text made safe to keep and show: control characters removed,
// ended at a zero, cut to at most maxLength characters, written terminated
// into cleaned (room for maxLength + 1). Answers the characters kept.
std::size_t CleanChatText(std::string_view text, char* cleaned, std::size_t maxLength);
