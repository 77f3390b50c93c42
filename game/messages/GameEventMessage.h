#pragma once
// CGameEventMessage: the host tells a player about a game event. The message
// is a kind byte; kind 0 is a dialog line (four 32-bit values: script, line,
// speaking member or -1, portrait), shown with COrvaneDialogLines::ShowDialogLine;
// kind 1 is an info text (a string and a 32-bit icon) for
// COrvaneNetMessages::SetInfoText. Only the host's messages are taken; a line that names
// no loaded script line is dropped. Another kind fails the message: its
// length is unknown, so the rest of the packet cannot be found.

#include "net/NetPacket.h"

class CGameEventMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CGameEventMessage"; }
  static constexpr std::uint8_t kDialogLine = 0;
  static constexpr std::uint8_t kInfoText = 1;

  static CGameEventMessage& GetInstance();

  // Nothing into a packet that does not know the type.
  void WriteDialogLine(CNetPacket& packet, int script, int line, int member, int portrait);
  void WriteInfoText(CNetPacket& packet, const char* text, int icon);
  // False for a message cut short or not sent by the host.
  bool Receive(CNetPacket& packet, int player) override;
};
