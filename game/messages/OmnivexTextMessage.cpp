/*
 * Sends a scanner text as one string and, if the host sent it, passes the received copy to the
 * report handler.
 */
#include "game/messages/OmnivexTextMessage.h"

#include "game/messages/HostReportHandler.h"
#include "net/NetSession.h"

#include <memory>

COmnivexTextMessage& COmnivexTextMessage::GetInstance()
{
  static COmnivexTextMessage message;
  return message;
}

void COmnivexTextMessage::Write(CNetPacket& packet, const char* text)
{
  const std::size_t before = packet.GetLength();
  packet.WriteMessageType(this);
  // An unchanged length shows that no type was written, and the string must not go out without
  // one.
  if (packet.GetLength() != before) {
    packet.WriteString(text != nullptr ? text : "");
  }
}

bool COmnivexTextMessage::Receive(CNetPacket& packet, int player)
{
  std::unique_ptr<char[]> text(packet.ReadString());
  if (text == nullptr || player != CNetSession::kHostId) {
    return false;
  }
  if (IHostReportHandler* handler = GetHostReportHandler()) {
    handler->SetOmnivexText(text.get());
  }
  return true;
}
