// The game object's side of the button box: the player commands its buttons
// send to the host and the screens they open (the objectives menu asks the
// host for the objectives itself).

#include "game/Orvane.h"

#include "core/ApplicationRootWindow.h"
#include "core/GameApplication.h"
#include "frontend/windows/EndGameMenu.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "frontend/windows/ObjectivesMenu.h"
#include "game/messages/CancelOrdersMessage.h"
#include "game/messages/SelectEntireTeamMessage.h"
#include "game/messages/SetMovementModeMessage.h"
#include "game/messages/SetVisionStateMessage.h"
#include "game/players/GamePlayerRecord.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/PlayerViewTable.h"

#include <cstdint>

namespace
{
// The local player's commands travel to the host only during play.
CNetPacket* ButtonCommandPacket(COrvane& game)
{
  return game.IsPlayingInGame() ? game.GetPlayerViewTable()->GetPlayerToHostPacket(0) : nullptr;
}
} // namespace

void COrvane::SendMoveState(int state)
{
  if (CNetPacket* packet = ButtonCommandPacket(*this); packet != nullptr && state >= 0 && state < 256) {
    CSetMovementModeMessage::GetInstance().Write(*packet, static_cast<std::uint8_t>(state));
  }
}

void COrvane::SendVisionCones(int state)
{
  CGamePlayerRecord* record =
      GetPlayers().GetPlayerTable() != nullptr ? GetPlayers().GetPlayerTable()->GetGameRecord(0) : nullptr;
  if (CNetPacket* packet = ButtonCommandPacket(*this); packet != nullptr && record != nullptr) {
    CSetVisionStateMessage::GetInstance().Write(*packet, *record, state);
  }
}

void COrvane::SendSelectWholeTeam()
{
  if (CNetPacket* packet = ButtonCommandPacket(*this)) {
    CSelectEntireTeamMessage::GetInstance().Write(*packet);
  }
}

void COrvane::SendCancelOrders()
{
  if (CNetPacket* packet = ButtonCommandPacket(*this)) {
    CCancelOrdersMessage::GetInstance().Write(*packet);
  }
}

int COrvane::GetLocalVisionState()
{
  const CGamePlayerRecord* record =
      GetPlayers().GetPlayerTable() != nullptr ? GetPlayers().GetPlayerTable()->GetGameRecord(0) : nullptr;
  return record != nullptr ? record->visionState : 0;
}

void COrvane::ToggleObjectivesMenu(bool mayOpen)
{
  if (CObjectivesMenu* open = GetObjectivesMenu()) {
    open->Close();
    return;
  }
  CApplicationRootWindow* root = GetRootWindow();
  if (mayOpen && root != nullptr) {
    // The menu asks the host for the objectives itself.
    root->OpenTopWindow(new CObjectivesMenu(dynamic_cast<CJWindow*>(root)), CJWindow::kPlaceCentred);
  }
}
