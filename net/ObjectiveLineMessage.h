#pragma once
// CObjectiveLineMessage: host to player, one line of the player's objectives
// list. Wire form: the type number, the text (NetPacket string), one flags
// byte: bits 0-3 the objective state, bits 4-5 the display state, 0x40
// required, 0x80 empty the list before adding the line.
//
// Only the host's lines are taken; a state above 3 or a display state above
// 1 is read and dropped. The text is shown as it is, never used as a format.

#include "net/NetPacket.h"

class CObjectiveLineMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CObjectiveLineMessage"; }
  static constexpr std::uint8_t kRequiredFlag = 0x40;
  static constexpr std::uint8_t kClearFirstFlag = 0x80;

  static CObjectiveLineMessage& GetInstance();

  // Nothing into a packet that does not know the type.
  void Write(CNetPacket& packet, const char* text, std::uint8_t flags);
  // The flags byte: state | display state x 16 | required | clear first.
  void Write(CNetPacket& packet, const char* text, int state, int displayState, bool required, bool clearFirst);
  // False for a message cut short or not sent by the host.
  bool Receive(CNetPacket& packet, int player) override;
};
