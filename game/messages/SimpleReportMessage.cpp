/*
 * Calls Apply when a handler is set; with no payload, reading always succeeds.
 */
#include "game/messages/SimpleReportMessage.h"

bool CSimpleReportMessage::ReadAndApply(CNetPacket&, IHostReportHandler* handler)
{
  if (handler != nullptr) {
    Apply(*handler);
  }
  return true;
}
