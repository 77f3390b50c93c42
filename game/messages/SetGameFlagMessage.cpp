/*
 * Passes the received bool straight to the handler as the paused-by-host state.
 */
#include "game/messages/SetGameFlagMessage.h"

CSetGameFlagMessage& CSetGameFlagMessage::GetInstance()
{
  static CSetGameFlagMessage message;
  return message;
}

void CSetGameFlagMessage::Apply(IHostReportHandler& handler, bool value)
{
  handler.SetPausedByHost(value);
}
