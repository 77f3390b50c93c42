/*
 * Passes a player's cancel command on to the handler, through one shared message object.
 */
#include "game/CancelOrdersMessage.h"

#include "game/PlayerCommandHandler.h"

CCancelOrdersMessage& CCancelOrdersMessage::GetInstance()
{
  static CCancelOrdersMessage message;
  return message;
}

void CCancelOrdersMessage::Apply(IPlayerCommandHandler& handler, int player)
{
  handler.CancelOrders(player);
}
