/*
 * Requests a view jump to a member for a player. An index that fails the check is ignored, yet the
 * message still counts as received.
 */
#include "game/messages/CenterOnMemberMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CCenterOnMemberMessage& CCenterOnMemberMessage::GetInstance()
{
  static CCenterOnMemberMessage message;
  return message;
}

void CCenterOnMemberMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  if (IsMemberIndex(handler, value)) {
    handler.RequestViewJumpToMember(value, player);
  }
}
