/*
 * Carries one roster index to the open team selection, where the derived message's Apply decides
 * what is done with it. A readable message from the host returns true even when it changes
 * nothing.
 */
#include "frontend/messages/TeamMemberMessage.h"

#include "frontend/messages/TeamSelectionMessages.h"

#include <cstdint>

void CTeamMemberMessage::Write(CNetPacket& packet, int rosterIndex)
{
  packet.WriteMessageType(this);
  packet.WriteInt(static_cast<std::uint32_t>(rosterIndex));
}

bool CTeamMemberMessage::Receive(CNetPacket& packet, int player)
{
  std::uint32_t value = 0;
  if (!IsTeamMessageFromHost(player) || !packet.ReadInt(value)) {
    return false;
  }
  // -1 travels as 0xFFFFFFFF and turns back into -1 here, so the roster check can reject it.
  const int index = static_cast<std::int32_t>(value);
  ITeamSelectionReceiver* screen = GetOpenTeamSelection();
  if (screen != nullptr && IsLiveRosterIndex(index)) {
    Apply(*screen, index);
  }
  return true;
}
