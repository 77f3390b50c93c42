/*
 * Implements four lobby messages with one class whose kind selects the name, the payload size and
 * the screen method called. Get hands out the shared object of a kind, Write sends its one or two
 * values, and Receive reads them back in the same order before calling the open lobby.
 */
#include "frontend/messages/LobbyMessage.h"

#include "frontend/screens/NetLobbyScreen.h"
#include "net/NetSession.h"
#include "world/LayerGame.h"

#include <array>

namespace
{
constexpr std::array<const char*, CLobbyMessage::KindCount> kLobbyMessageNames = {
    "CLobbySelectMissionMessage", "CLobbyStartMessage", "CLobbyCountdownMessage", "CLobbyStateMessage"};
} // namespace

CLobbyMessage& CLobbyMessage::Get(EKind kind)
{
  // The position in the array is the kind, so the order must match EKind, as must that of the
  // names above.
  static std::array<CLobbyMessage, KindCount> messages = {CLobbyMessage(SelectMission), CLobbyMessage(Start),
                                                          CLobbyMessage(Countdown), CLobbyMessage(State)};
  return messages[kind < KindCount ? kind : SelectMission];
}

const char* CLobbyMessage::GetName() const
{
  return kLobbyMessageNames[m_kind];
}

void CLobbyMessage::Write(CNetPacket& packet, std::int32_t first, std::int32_t second) const
{
  packet.WriteMessageType(this);
  // The casts keep the bits: -1 travels as 0xFFFFFFFF and Receive casts it back to -1.
  packet.WriteInt(static_cast<std::uint32_t>(first));
  if (GetValueCount() == 2) {
    packet.WriteInt(static_cast<std::uint32_t>(second));
  }
}

bool CLobbyMessage::Receive(CNetPacket& packet, int player)
{
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  // The whole payload is read before the lobby and the sender are checked; a dropped message would
  // otherwise leave its ints to be taken for the next one.
  if (!packet.ReadInt(first) || (GetValueCount() == 2 && !packet.ReadInt(second))) {
    return false;
  }
  CNetLobbyScreen* lobby = CNetLobbyScreen::FindOpen(GetLayerGame());
  // Only the host runs the lobby: a player's copy of these is no order.
  if (lobby == nullptr || player != CNetSession::kHostId) {
    return true;
  }
  const auto value = static_cast<std::int32_t>(first);
  const auto mission = static_cast<std::int32_t>(second);
  switch (m_kind) {
  case SelectMission:
    lobby->ReceiveSelectMission(value);
    break;
  case Start:
    lobby->ReceiveStart(value);
    break;
  case Countdown:
    lobby->ReceiveCountdown(value, mission);
    break;
  case State:
    // The first value is a bit mask here, so it is passed on unsigned.
    lobby->ReceiveState(first, mission);
    break;
  default:
    break;
  }
  return true;
}
