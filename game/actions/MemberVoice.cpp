/*
 * Sends one squad member's voice message to the player whose selection holds that member, giving
 * up at the first link in the chain that is absent.
 */
#include "game/actions/MemberVoice.h"

#include "game/messages/MemberValueReportMessage.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "kernel/GameContext.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/CurrentTeam.h"

bool SendMemberVoice(const CMemberValueReportMessage& message, CLayerPart* target, int value)
{
  auto* member = dynamic_cast<CEntityOrvaneTeamMember*>(target);
  if (member == nullptr) {
    return false;
  }
  const COrvaneSaveData* state = FindLiveState(member->GetLayer(), member);
  const int player = state != nullptr ? state->FindSelectionGroup(member) : -1;
  CGameContext* game = FindGameContext(member->GetLayer(), member);
  // The tests run in this order so that GetPacketToPlayer is not called with player -1 or on a
  // null game.
  CNetPacket* packet = player != -1 && game != nullptr ? game->GetPacketToPlayer(player) : nullptr;
  if (packet == nullptr) {
    return false;
  }
  message.Write(*packet, member->GetTeamMemberIndex(), value);
  return true;
}
