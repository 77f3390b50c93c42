#include "game/ChatMessage.h"

#include "game/PlayerCommandHandler.h"

#include <memory>

std::string CleanChatText(const char* text, std::size_t maxLength)
{
  std::string clean;
  for (const char* c = text; c != nullptr && *c != '\0' && clean.size() < maxLength; ++c) {
    if (static_cast<unsigned char>(*c) >= 32 && *c != 127) {
      clean.push_back(*c);
    }
  }
  return clean;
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
    handler->QueueChatLine(CleanChatText(text.get(), kMaxChatLength).c_str(), player);
  }
  return true;
}
