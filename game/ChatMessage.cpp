#include "game/ChatMessage.h"

#include "game/PlayerCommandHandler.h"

#include <memory>

void CleanChatText(char* text, std::size_t maxLength)
{
  if (text == nullptr) {
    return;
  }
  std::size_t kept = 0;
  for (const char* c = text; *c != '\0' && kept < maxLength; ++c) {
    if (static_cast<unsigned char>(*c) >= 32 && *c != 127) {
      text[kept++] = *c;
    }
  }
  text[kept] = '\0';
}

CChatMessage& CChatMessage::GetInstance()
{
  static CChatMessage message;
  return message;
}

bool CChatMessage::Write(CNetPacket& packet, const char* text) const
{
  if (text == nullptr || !WriteType(packet)) {
    return false;
  }
  packet.WriteString(text);
  return true;
}

bool CChatMessage::ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player)
{
  std::unique_ptr<char[]> text(packet.ReadString());
  if (text == nullptr) {
    return false;
  }
  if (handler != nullptr) {
    CleanChatText(text.get(), kMaxChatLength);
    handler->QueueChatLine(text.get(), player);
  }
  return true;
}
