/*
 * Packs a button, its two state flags and a point into five bytes, then turns them back into one
 * button event for the sender's handler.
 */
#include "game/messages/MouseButtonMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CMouseButtonMessage& CMouseButtonMessage::GetInstance()
{
  static CMouseButtonMessage message;
  return message;
}

bool CMouseButtonMessage::Write(CNetPacket& packet, int button, int x, int y, bool pressed, bool doubleClick) const
{
  if (!WriteType(packet)) {
    return false;
  }
  // Button 1 with both flags gives 1 + 32 + 64 = 97; the mask keeps the button number out of the
  // flag bits.
  packet.WriteByte(
      static_cast<std::uint8_t>((button & 15) + (pressed ? kPressedBit : 0) + (doubleClick ? kDoubleBit : 0)));
  packet.WriteShort(static_cast<std::uint16_t>(x));
  packet.WriteShort(static_cast<std::uint16_t>(y));
  return true;
}

bool CMouseButtonMessage::Receive(CNetPacket& packet, int player)
{
  std::uint8_t value = 0;
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  if (!packet.ReadByte(value) || !packet.ReadShort(x) || !packet.ReadShort(y)) {
    return false;
  }
  IPlayerCommandHandler* handler = SenderHandler(player);
  const int button = value & 15;
  // Numbers 3 to 15 fit the mask but are dropped here. The message was read whole, so the result
  // is still true.
  if (handler == nullptr || button > 2) {
    return true;
  }
  // A double click also carries the pressed bit; the double click wins.
  using EButtonEvent = IPlayerCommandHandler::EButtonEvent;
  const EButtonEvent event = (value & kDoubleBit) != 0    ? EButtonEvent::DoubleClick
                             : (value & kPressedBit) != 0 ? EButtonEvent::Down
                                                          : EButtonEvent::Up;
  handler->PressButton(button, event, x, y, player);
  return true;
}
