/*
 * Packs one objectives line into a text and a flags byte, and on the player's side unpacks it for
 * the game handler. The five-argument Write folds its values into that byte and calls the
 * three-argument one, so both give the same wire form.
 */
#include "net/ObjectiveLineMessage.h"

#include "net/NetGameHandler.h"
#include "net/NetSession.h"

#include <memory>

namespace
{
constexpr int kMaxState = 3;
constexpr int kMaxDisplayState = 1;
} // namespace

CObjectiveLineMessage& CObjectiveLineMessage::GetInstance()
{
  static CObjectiveLineMessage message;
  return message;
}

void CObjectiveLineMessage::Write(CNetPacket& packet, const char* text, std::uint8_t flags)
{
  const std::size_t before = packet.GetLength();
  packet.WriteMessageType(this);
  // An unchanged length means the type number was not written; text and flags without it would be
  // read as another message.
  if (packet.GetLength() != before) {
    packet.WriteString(text != nullptr ? text : "");
    packet.WriteByte(flags);
  }
}

void CObjectiveLineMessage::Write(CNetPacket& packet, const char* text, int state, int displayState, bool required,
                                  bool clearFirst)
{
  // State 2, display state 1 and required give 0x02 | 0x10 | 0x40 = 0x52. The masks keep a value
  // that is too large out of its neighbours' bits.
  Write(packet, text,
        static_cast<std::uint8_t>((state & 0x0f) | (displayState & 0x03) << 4 | (required ? kRequiredFlag : 0) |
                                  (clearFirst ? kClearFirstFlag : 0)));
}

bool CObjectiveLineMessage::Receive(CNetPacket& packet, int player)
{
  // The array is freed on return, so the text pointer given to the handler is good only during the
  // call.
  std::unique_ptr<char[]> text(packet.ReadString());
  std::uint8_t flags = 0;
  if (text == nullptr || !packet.ReadByte(flags) || player != CNetSession::kHostId) {
    return false;
  }
  const int state = flags & 0x0f;
  const int displayState = (flags >> 4) & 0x03;
  if (state > kMaxState || displayState > kMaxDisplayState) {
    // True, because the message was read whole and what follows it in the packet still lines up.
    return true;
  }
  if (INetGameHandler* handler = GetNetGameHandler()) {
    handler->AddObjectiveLine(text.get(), state, displayState, (flags & kRequiredFlag) != 0,
                              (flags & kClearFirstFlag) != 0);
  }
  return true;
}
