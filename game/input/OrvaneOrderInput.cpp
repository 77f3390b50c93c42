// The orders that end a player's input step on the host: command button 0's
// click and hover handlers, command button 1's clicks and drags, and the
// chosen item's state for the player's info panel.

#include "game/input/OrvanePlayerInput.h"

#include "game/Orvane.h"

#include "core/KeyboardState.h"
#include "game/input/ActionButtonOrderHandler.h"
#include "game/input/ClickOrderHandler.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"

#include <cmath>

namespace
{
CActionButtonOrderHandler g_clickHandler;
CClickOrderHandler g_hoverHandler;

// Only the host's own player's keys are on this machine; a remote player's
// command messages carry none.
void ReadModifierKeys(int player, bool& shift, bool& ctrl)
{
  const CKeyboardState& keyboard = GetKeyboardState();
  shift = player == 0 && keyboard.IsShiftDown();
  ctrl = player == 0 && keyboard.IsCtrlDown();
}
} // namespace

void COrvanePlayerInput::ProcessOrderInput(int player, CLayerPart* picked, const SFloatPair& point)
{
  CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  if (record == nullptr) {
    return;
  }
  CClickTracker& tracker = record->clickTrackers[0];
  if (tracker.IsClicked() || tracker.IsDoubleClicked()) {
    RunClickOrder(picked, point, player, tracker.IsDoubleClicked());
    tracker.ClearClicks();
  } else if (picked != record->lastHoveredPart) {
    const SOrderRequest request{picked, m_game.GetRoles().GetItemUse().GetChosenItem(player), point, player, false};
    g_hoverHandler.Run(m_game, request, m_game.GetPlayerLayer(player) != nullptr);
  }
  record->lastHoveredPart = picked;
  bool shift = false;
  bool ctrl = false;
  ReadModifierKeys(player, shift, ctrl);
  ProcessSelectionInput(player, picked, shift, ctrl);
  m_game.GetRoles().GetItemUse().SendChosenItemState(player);
}

void COrvanePlayerInput::RunClickOrder(CLayerPart* part, const SFloatPair& point, int player, bool doubleClick)
{
  const SOrderRequest request{part, m_game.GetRoles().GetItemUse().GetChosenItem(player), point, player, doubleClick};
  g_clickHandler.Run(m_game, request, m_game.GetPlayerLayer(player) != nullptr);
}

void COrvanePlayerInput::UseItemOnMember(int member, bool doubleClick, int player)
{
  const CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  CLayerPart* target = m_game.GetOrvaneSaveData().GetTeam().GetCurrentTeamPart(member);
  if (record == nullptr || record->selectedItem < 0 || target == nullptr) {
    return;
  }
  SFloatPair centre{0, 0};
  target->GetCenter(centre);
  RunClickOrder(target, SFloatPair{std::trunc(centre.x), std::trunc(centre.y)}, player, doubleClick);
}
