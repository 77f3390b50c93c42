#include "game/messages/MemberResponseMessage.h"

CMemberResponseMessage& CMemberResponseMessage::GetInstance()
{
  static CMemberResponseMessage message;
  return message;
}

void CMemberResponseMessage::Apply(IHostReportHandler& handler, int member, int value)
{
  // The field index is checked against the member's fail banks by the
  // handler; below -1 names nothing.
  if (value >= -1) {
    handler.PlayMemberResponse(member, value);
  }
}
