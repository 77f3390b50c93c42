/*
 * Passes a member's voice report to the handler, provided its value passes the item definition
 * check.
 */
#include "game/messages/TeamInfoVoiceMessage.h"

CTeamInfoVoiceMessage& CTeamInfoVoiceMessage::GetInstance()
{
  static CTeamInfoVoiceMessage message;
  return message;
}

void CTeamInfoVoiceMessage::Apply(IHostReportHandler& handler, int member, int value)
{
  if (IsItemDefinition(handler, value)) {
    handler.PlayMemberVoice(member, value);
  }
}
