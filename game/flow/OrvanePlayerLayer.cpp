// The game object's side of a player's map: a remote player is told of its
// new map at once, and the minimap markers go again.

#include "game/Orvane.h"

#include "game/messages/SwitchMapMessage.h"
#include "game/players/GamePlayerRecord.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetSession.h"

void COrvane::SetPlayerLayer(CLayer* layer, int player)
{
  if (m_roles.GetRequests().IsNewGamePending() || m_startingMap) {
    CLayerGame::SetPlayerLayer(layer, player);
    return;
  }
  CPlayerViewTable* table = GetPlayerViewTable();
  if (player < 0) {
    for (int each = 0; each < table->GetCount(); ++each) {
      SetPlayerLayer(layer, each);
    }
    return;
  }
  CPlayerViewRecord* view = table->GetAt(player);
  if (view == nullptr) {
    return;
  }
  if (player != 0 && layer != nullptr) {
    view->ready = 0;
    CSwitchMapMessage::GetInstance().Write(view->hostToPlayer, layer->GetPartialFileName());
    if (CNetSession* session = GetNetSession()) {
      session->SendPacket(view->hostToPlayer, view->networkId);
    }
  }
  if (CGamePlayerRecord* record = m_roles.GetPlayers().GetPlayerTable()->GetGameRecord(player)) {
    record->minimapMarkersSentLayer = -1;
  }
  CLayerGame::SetPlayerLayer(layer, player);
}
