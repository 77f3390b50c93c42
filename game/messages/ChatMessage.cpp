#include "game/messages/ChatMessage.h"

#include "game/messages/PlayerCommandHandler.h"

#include <string_view>

std::size_t CleanChatText(std::string_view text, char* cleaned, std::size_t maxLength)
{
  // A zero ends the line as it ends the text the sender typed.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size() && text[i] != '\0' && kept < maxLength; ++i) {
    if (static_cast<unsigned char>(text[i]) >= 32 && text[i] != 127) {
      cleaned[kept++] = text[i];
    }
  }
  cleaned[kept] = '\0';
  return kept;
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

bool CChatMessage::Receive(CNetPacket& packet, int player)
{
  // Read in place and cleaned into the stack: a line costs no allocation
  // until the handler keeps it.
  std::string_view text;
  if (!packet.ReadStringView(text)) {
    return false;
  }
  IPlayerCommandHandler* handler = SenderHandler(player);
  if (handler != nullptr) {
    char cleaned[kMaxChatLength + 1];
    CleanChatText(text, cleaned, kMaxChatLength);
    handler->QueueChatLine(cleaned, player);
  }
  return true;
}
