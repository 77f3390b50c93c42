// The pause: the counted pause of the application told to every player, the
// pause this machine asked for itself, the pause when a member is hit out of
// sight, and the lock of the player's controls while modal screens are open.

#include "game/pause/OrvanePause.h"

#include "game/Orvane.h"

#include "core/KeyboardState.h"
#include "core/LocalizedTextTable.h"
#include "game/messages/ChatMessage.h"
#include "game/messages/SetGameFlagMessage.h"
#include "graphics/Rect.h"
#include "kernel/Action.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneRules.h"
#include "net/NetSession.h"
#include "ui/ControlMapper.h"

#include <vector>

void COrvanePause::SendPausedState(bool paused)
{
  CPlayerViewTable* table = m_game.GetPlayerViewTable();
  for (int player = 0; player < table->GetCount(); ++player) {
    CSetGameFlagMessage::GetInstance().Write(table->GetAt(player)->hostToPlayer, paused);
  }
}

void COrvanePause::RequestPauseToggle()
{
  if (m_game.IsNetworkClient()) {
    // Only the host pauses a network game: the client asks in a chat line.
    CPlayerViewRecord* record = m_game.GetPlayerViewTable()->GetAt(0);
    if (record != nullptr) {
      const char* ask = m_game.GetRoles().GetNetMessages().GetReportState().pausedByHost
                            ? "Requesting the game to be resumed."
                            : "Requesting the game to be paused.";
      CChatMessage::GetInstance().Write(record->playerToHost, Translate(ask));
    }
    return;
  }
  if (AreControlsLocked() || m_game.GetRoles().GetProcessRunner().GetActive() != nullptr) {
    return;
  }
  if (m_userPaused) {
    m_game.Resume();
    m_userPaused = false;
    return;
  }
  if (!m_game.IsPaused()) {
    PauseAsUser();
  }
}

void COrvanePause::PauseByAction()
{
  if (m_userPaused || m_game.IsPaused() || m_game.GetRoles().GetProcessRunner().GetActive() != nullptr) {
    return;
  }
  PauseAsUser();
}

void COrvanePause::PauseAsUser()
{
  m_game.Pause();
  m_userPaused = true;
}

bool COrvanePause::IsInPlayerSight(CLayerPart* member)
{
  CLayer* view = m_game.GetPlayerLayer(0);
  const CPlayerViewRecord* record = m_game.GetPlayerViewTable()->GetAt(0);
  if (member == nullptr || view == nullptr || record == nullptr || member->GetLayer() != view) {
    return false;
  }
  CRect bounds;
  if (!member->GetBounds(bounds, ShapeKindFullBounds, 0)) {
    return false;
  }
  CRect sight;
  view->GetViewRect(record->viewPosition, sight);
  return bounds.left >= sight.left && bounds.top >= sight.top && bounds.right <= sight.right &&
         bounds.bottom <= sight.bottom;
}

void COrvanePause::OnTeamMemberHit(CLayerPart* member)
{
  if (m_game.IsNetworkGameRunning() || !m_game.GetRoles().GetOptions().IsPauseWhenHit()) {
    return;
  }
  if (!m_game.IsPaused() && !IsInPlayerSight(member)) {
    m_userPaused = true;
    m_game.Pause();
  }
  auto* rules = dynamic_cast<COrvaneRules*>(m_game.GetRules());
  if (!m_game.GetRoles().GetOptions().IsShowPauseWhenHitHelp() || rules == nullptr) {
    return;
  }
  // Written at once: the help shows once per installation, even when the
  // game ends before the options are written again.
  m_game.GetRoles().GetOptions().SetShowPauseWhenHitHelp(false);
  if (CAction* help = rules->GetFirstHitAction()) {
    CAction::RunNamed(help, member != nullptr ? member->GetLayer() : nullptr, member, nullptr, member, "COrvane");
  }
  if (!m_game.IsPaused()) {
    m_userPaused = true;
    m_game.Pause();
  }
}

namespace
{
// Player 0's mapper when one was made (a lock makes none: while locked the
// mappers are not updated anyway).
CControlMapper* FindLocalMapper(const CLayerGame& game)
{
  const std::vector<CControlMapper*> mappers = game.GetControlMappers();
  return mappers.empty() ? nullptr : mappers.front();
}
} // namespace

void COrvanePause::LockControls()
{
  ++m_controlLocks;
  GetKeyboardState().Clear(false);
  CControlMapper* mapper = FindLocalMapper(m_game);
  if (m_controlLocks == 1 && mapper != nullptr) {
    mapper->enabled = false;
  }
}

void COrvanePause::UnlockControls()
{
  if (m_controlLocks == 0) {
    return;
  }
  --m_controlLocks;
  CControlMapper* mapper = FindLocalMapper(m_game);
  if (m_controlLocks == 0 && mapper != nullptr) {
    // What was typed on the screen stays there; a key pressed in this very
    // step (the one a map loads in, when the team selection goes) acts in play.
    GetKeyboardState().ClearAllButUnseen(false);
    mapper->GetActiveCommands().ClearAll();
    mapper->enabled = true;
  }
}
