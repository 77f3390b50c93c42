/*
 * Passes a member index to the handler if the roster holds it: with ten entries, 0 to 9 pass.
 */
#include "game/messages/ForgetPreloadedMemberMessage.h"

CForgetPreloadedMemberMessage& CForgetPreloadedMemberMessage::GetInstance()
{
  static CForgetPreloadedMemberMessage message;
  return message;
}

void CForgetPreloadedMemberMessage::Apply(IHostReportHandler& handler, std::uint8_t value)
{
  if (IsRosterMember(handler, value)) {
    handler.ForgetPreloadedMember(value);
  }
}
