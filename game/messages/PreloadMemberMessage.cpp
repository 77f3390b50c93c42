/*
 * Hands a one-byte roster member to the handler for preloading, provided the roster check accepts
 * it.
 */
#include "game/messages/PreloadMemberMessage.h"

CPreloadMemberMessage& CPreloadMemberMessage::GetInstance()
{
  static CPreloadMemberMessage message;
  return message;
}

void CPreloadMemberMessage::Apply(IHostReportHandler& handler, std::uint8_t value)
{
  if (IsRosterMember(handler, value)) {
    handler.PreloadMemberData(value);
  }
}
