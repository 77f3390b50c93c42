// The game object's side of the button box: the player commands its buttons
// send to the host and the screens they open (the objectives menu asks the
// host for the objectives itself).

#include "game/Orvane.h"

#include "core/ApplicationRootWindow.h"
#include "core/GameApplication.h"
#include "frontend/EndGameMenu.h"
#include "frontend/EscapeMenuWindow.h"
#include "frontend/ObjectivesMenu.h"
#include "game/CancelOrdersMessage.h"
#include "game/GamePlayerRecord.h"
#include "game/GamePlayerTable.h"
#include "game/SelectEntireTeamMessage.h"
#include "game/SetMovementModeMessage.h"
#include "game/SetVisionStateMessage.h"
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
  CGamePlayerRecord* record = GetPlayerTable() != nullptr ? GetPlayerTable()->GetGameRecord(0) : nullptr;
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
  const CGamePlayerRecord* record = GetPlayerTable() != nullptr ? GetPlayerTable()->GetGameRecord(0) : nullptr;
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
