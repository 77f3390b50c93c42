/*
 * Sends a menu text with its flag from the host and hands it to the registered game handler on
 * arrival.
 */
#include "net/MenuTextMessage.h"

#include "net/NetGameHandler.h"
#include "net/NetSession.h"

#include <memory>

CMenuTextMessage& CMenuTextMessage::GetInstance()
{
  static CMenuTextMessage message;
  return message;
}

void CMenuTextMessage::Write(CNetPacket& packet, const char* text, bool mode)
{
  const std::size_t before = packet.GetLength();
  packet.WriteMessageType(this);
  // The length grows only if the type was written; a text without its type would be read as other
  // messages.
  if (packet.GetLength() != before) {
    packet.WriteString(text != nullptr ? text : "");
    packet.WriteBool(mode);
  }
}

bool CMenuTextMessage::Receive(CNetPacket& packet, int player)
{
  std::unique_ptr<char[]> text(packet.ReadString());
  if (text == nullptr || player != CNetSession::kHostId) {
    return false;
  }
  bool mode = false;
  if (!packet.ReadBool(mode)) {
    return false;
  }
  if (INetGameHandler* handler = GetNetGameHandler()) {
    handler->PassMenuText(text.get(), mode);
  }
  return true;
}
