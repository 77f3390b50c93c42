/*
 * Carries the exchange that tells the host which players are done with the debriefing. A status
 * query is answered at once with a ready message holding the screen's finished flag; the ready
 * message's Receive passes that flag to the net game handler, and the end message flags the open
 * screen. Each type is one shared object, used both for registering and for writing.
 */
#include "frontend/messages/DebriefingMessages.h"

#include "frontend/screens/DebriefingScreen.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetGameHandler.h"
#include "world/LayerGame.h"

#include <cstddef>

CDebriefingEndMessage& CDebriefingEndMessage::GetInstance()
{
  static CDebriefingEndMessage message;
  return message;
}

bool CDebriefingEndMessage::Receive(CNetPacket&, int)
{
  if (CDebriefingScreen* screen = CDebriefingScreen::FindOpen(GetLayerGame())) {
    screen->SetEndFlag();
  }
  return true;
}

CDebriefingStatusQueryMessage& CDebriefingStatusQueryMessage::GetInstance()
{
  static CDebriefingStatusQueryMessage message;
  return message;
}

bool CDebriefingStatusQueryMessage::Receive(CNetPacket&, int)
{
  CLayerGame* game = GetLayerGame();
  CNetPacket* answer = game != nullptr ? game->GetPlayerViewTable()->GetPlayerToHostPacket(0) : nullptr;
  if (answer != nullptr) {
    const CDebriefingScreen* screen = CDebriefingScreen::FindOpen(game);
    // A player with no debriefing open answers false rather than staying silent.
    CDebriefingReadyMessage::GetInstance().Write(*answer, screen != nullptr && screen->IsFinished());
  }
  return true;
}

CDebriefingReadyMessage& CDebriefingReadyMessage::GetInstance()
{
  static CDebriefingReadyMessage message;
  return message;
}

void CDebriefingReadyMessage::Write(CNetPacket& packet, bool finished)
{
  // A packet without this message type takes nothing, not a stray byte.
  const std::size_t before = packet.GetLength();
  // An unchanged length afterwards means the type was not written, so the payload byte is held
  // back as well.
  packet.WriteMessageType(this);
  if (packet.GetLength() != before) {
    packet.WriteByte(finished ? 1 : 0);
  }
}

bool CDebriefingReadyMessage::Receive(CNetPacket& packet, int player)
{
  std::uint8_t finished = 0;
  // The byte is read before the handler is looked up, so it leaves the packet even when there is
  // no handler.
  if (!packet.ReadByte(finished)) {
    return false;
  }
  if (INetGameHandler* handler = GetNetGameHandler()) {
    handler->SetPlayerReadyFlag(player, finished != 0);
  }
  return true;
}

void RegisterDebriefingMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost)
{
  // Message numbers follow the order of registration, so both ends must register these in the same
  // order.
  hostToPlayer.RegisterMessage(&CDebriefingEndMessage::GetInstance());
  hostToPlayer.RegisterMessage(&CDebriefingStatusQueryMessage::GetInstance());
  playerToHost.RegisterMessage(&CDebriefingReadyMessage::GetInstance());
}
