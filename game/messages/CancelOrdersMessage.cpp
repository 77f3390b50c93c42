/*
 * Turns the received command into one handler call, with the player number as its only argument.
 */
#include "game/messages/CancelOrdersMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CCancelOrdersMessage& CCancelOrdersMessage::GetInstance()
{
  static CCancelOrdersMessage message;
  return message;
}

void CCancelOrdersMessage::Apply(IPlayerCommandHandler& handler, int player)
{
  handler.CancelOrders(player);
}
