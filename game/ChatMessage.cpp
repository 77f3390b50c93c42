#include "game/ChatMessage.h"

#include "game/PlayerCommandHandler.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace
{
constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
constexpr std::uint64_t kEveryHighBit = 0x8080808080808080ull;

// Whether any of the eight characters is a control character (a zero
// included) or 127: exact, as each test finds a byte below a bound.
bool HasCharacterToDrop(std::uint64_t word)
{
  const std::uint64_t below32 = (word - 32 * kEveryByte) & ~word & kEveryHighBit;
  const std::uint64_t delete127 = word ^ (127 * kEveryByte);
  const std::uint64_t is127 = (delete127 - kEveryByte) & ~delete127 & kEveryHighBit;
  return (below32 | is127) != 0;
}
} // namespace

std::size_t CleanChatText(std::string_view text, char* cleaned, std::size_t maxLength)
{
  // A zero ends the line as it ends the text the sender typed.
  std::size_t kept = 0;
  std::size_t i = 0;
  while (i < text.size() && kept < maxLength) {
    // A typed line is mostly runs of characters that stay: eight of them
    // are copied at once, the others one by one.
    if (text.size() - i >= 8 && maxLength - kept >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + i, 8);
      if (!HasCharacterToDrop(word)) {
        std::memcpy(cleaned + kept, &word, 8);
        i += 8;
        kept += 8;
        continue;
      }
    }
    const char character = text[i++];
    if (character == '\0') {
      break;
    }
    if (static_cast<unsigned char>(character) >= 32 && character != 127) {
      cleaned[kept++] = character;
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
