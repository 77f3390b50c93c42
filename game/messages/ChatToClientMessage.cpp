/*
 * Sends a text line to a player, where it is cleaned and cut before it is queued.
 */
#include "game/messages/ChatToClientMessage.h"

#include <memory>

CChatToClientMessage& CChatToClientMessage::GetInstance()
{
  static CChatToClientMessage message;
  return message;
}

bool CChatToClientMessage::Write(CNetPacket& packet, const char* text) const
{
  if (!WriteType(packet)) {
    return false;
  }
  // Null goes out as an empty string: the type is already written, and the reader expects a string
  // after it.
  packet.WriteString(text != nullptr ? text : "");
  return true;
}

bool CChatToClientMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::unique_ptr<char[]> text(packet.ReadString());
  if (text == nullptr) {
    return false;
  }
  if (handler != nullptr) {
    handler->QueueTextLine(CleanText(text.get(), kMaxLineLength).c_str());
  }
  return true;
}
