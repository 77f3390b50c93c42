/*
 * Forwards the received bool to the handler's inventory bar refresh; false is passed on too, not
 * skipped.
 */
#include "game/messages/RefreshInventoryBarMessage.h"

CRefreshInventoryBarMessage& CRefreshInventoryBarMessage::GetInstance()
{
  static CRefreshInventoryBarMessage message;
  return message;
}

void CRefreshInventoryBarMessage::Apply(IHostReportHandler& handler, bool value)
{
  handler.RefreshInventoryBar(value);
}
