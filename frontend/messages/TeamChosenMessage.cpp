/*
 * Sends the whole chosen team as one byte per member and rebuilds it on the receiving machine.
 * Write checks every value before the first byte goes out; Receive takes in the full payload,
 * filters it and hands the result to the open team selection. A team of 3 and 0 travels as 2, 3, 0
 * after the message type.
 */
#include "frontend/messages/TeamChosenMessage.h"

#include "core/ErrorReporting.h"
#include "frontend/messages/TeamSelectionMessages.h"

#include <algorithm>
#include <cstdint>

CTeamChosenMessage& CTeamChosenMessage::GetInstance()
{
  static CTeamChosenMessage message;
  return message;
}

bool CTeamChosenMessage::Write(CNetPacket& packet, const std::vector<int>& team)
{
  constexpr int kLargestByte = 255;
  const bool fits =
      team.size() <= static_cast<std::size_t>(kLargestByte) &&
      std::all_of(team.begin(), team.end(), [](int index) { return index >= 0 && index <= kLargestByte; });
  if (!fits) {
    LogWarning("The chosen team was not sent: a roster index or the member count does not fit one byte.");
    return false;
  }
  packet.WriteMessageType(this);
  packet.WriteByte(static_cast<std::uint8_t>(team.size()));
  for (int index : team) {
    packet.WriteByte(static_cast<std::uint8_t>(index));
  }
  return true;
}

bool CTeamChosenMessage::Receive(CNetPacket& packet, int player)
{
  std::uint8_t count = 0;
  // The count is one byte, at most 255, so 256 entries hold the longest payload.
  std::uint8_t indices[256] = {};
  if (!IsTeamMessageFromHost(player) || !packet.ReadByte(count) || !packet.ReadBytes(indices, count)) {
    return false;
  }
  std::vector<int> team;
  for (int i = 0; i < count; ++i) {
    const int index = indices[i];
    if (IsLiveRosterIndex(index) && std::find(team.begin(), team.end(), index) == team.end()) {
      team.push_back(index);
    }
  }
  // An empty team is handed on too, whether it was sent empty or the filter dropped each index.
  if (ITeamSelectionReceiver* screen = GetOpenTeamSelection()) {
    screen->ReceiveTeamChosen(team);
  }
  return true;
}
