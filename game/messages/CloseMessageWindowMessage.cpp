/*
 * Turns the host's report into one handler call that takes no values.
 */
#include "game/messages/CloseMessageWindowMessage.h"

CCloseMessageWindowMessage& CCloseMessageWindowMessage::GetInstance()
{
  static CCloseMessageWindowMessage message;
  return message;
}

void CCloseMessageWindowMessage::Apply(IHostReportHandler& handler)
{
  handler.CloseMessageWindow();
}
