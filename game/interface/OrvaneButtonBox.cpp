/*
 * Carries the button box's actions into the game. The commands are written into player 0's packet
 * to the host, which ButtonCommandPacket hands out only during play, so a press at another time is
 * dropped. The vision state is read from the local player's record, and the menus are opened or
 * closed directly, without a test here for whether a map is being played.
 */
#include "game/interface/OrvaneButtonBox.h"

#include "core/ApplicationRootWindow.h"
#include "core/GameApplication.h"
#include "frontend/windows/EndGameMenu.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "frontend/windows/ObjectivesMenu.h"
#include "game/Orvane.h"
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

void COrvaneButtonBox::SendMoveState(int state)
{
  // The state is sent as one byte, so values outside 0 to 255 are dropped; otherwise 256 would
  // arrive as 0.
  if (CNetPacket* packet = ButtonCommandPacket(m_game); packet != nullptr && state >= 0 && state < 256) {
    CSetMovementModeMessage::GetInstance().Write(*packet, static_cast<std::uint8_t>(state));
  }
}

void COrvaneButtonBox::SendVisionCones(int state)
{
  // The player table itself may be missing, so it is tested before its record 0 is asked for.
  CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable() != nullptr
                                  ? m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0)
                                  : nullptr;
  // Both are needed: the packet is null outside play, and the message takes the player's record
  // along with the state.
  if (CNetPacket* packet = ButtonCommandPacket(m_game); packet != nullptr && record != nullptr) {
    CSetVisionStateMessage::GetInstance().Write(*packet, *record, state);
  }
}

void COrvaneButtonBox::SendSelectWholeTeam()
{
  if (CNetPacket* packet = ButtonCommandPacket(m_game)) {
    CSelectEntireTeamMessage::GetInstance().Write(*packet);
  }
}

void COrvaneButtonBox::SendCancelOrders()
{
  if (CNetPacket* packet = ButtonCommandPacket(m_game)) {
    CCancelOrdersMessage::GetInstance().Write(*packet);
  }
}

int COrvaneButtonBox::GetLocalVisionState()
{
  const CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable() != nullptr
                                        ? m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0)
                                        : nullptr;
  // A caller cannot tell a missing record from a record whose state is 0.
  return record != nullptr ? record->visionState : 0;
}

void COrvaneButtonBox::ToggleObjectivesMenu(bool mayOpen)
{
  // Closing comes before the test of mayOpen, so an open menu can be closed even when opening is
  // not allowed.
  if (CObjectivesMenu* open = GetObjectivesMenu()) {
    open->Close();
    return;
  }
  CApplicationRootWindow* root = m_game.GetRootWindow();
  if (mayOpen && root != nullptr) {
    // The menu asks the host for the objectives itself.
    root->OpenTopWindow(new CObjectivesMenu(dynamic_cast<CJWindow*>(root)), CJWindow::kPlaceCentred);
  }
}

bool COrvaneButtonBox::ShowEscapeMenu()
{
  return m_game.GetRoles().GetInGameMenus().ShowEscapeMenu();
}
