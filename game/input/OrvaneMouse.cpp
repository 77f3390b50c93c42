// The playfield's mouse on every machine: what no window takes becomes the
// local player's commands for the host, written into record 0's
// player-to-host packet (on the host its own, read back in the same step).

#include "game/input/OrvaneMouse.h"

#include "game/Orvane.h"

#include "game/messages/MouseButtonMessage.h"
#include "game/messages/MouseMoveMessage.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/PlayerViewTable.h"

namespace
{
// A press during the exit countdown sets the silence back to this.
constexpr float kCountdownStart = 10.0f;
} // namespace

bool COrvaneMouse::SendMouseMove(int x, int y)
{
  CPlayerViewRecord* view = m_game.GetPlayerViewTable()->GetAt(0);
  CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0);
  if (m_game.IsPlayingInGame() && view != nullptr && record != nullptr) {
    CMouseMoveMessage::GetInstance().Write(view->playerToHost, *record, x, y);
  }
  return true;
}

bool COrvaneMouse::IsExitCountdownRunning()
{
  return m_game.IsNetworkClient() && m_game.HasReceivedView() && m_game.GetTimeWithoutView() >= kCountdownStart;
}

bool COrvaneMouse::SendMouseDown(int button, int x, int y)
{
  CPlayerViewRecord* view = m_game.GetPlayerViewTable()->GetAt(0);
  if (!m_game.IsPlayingInGame() || view == nullptr) {
    return false;
  }
  if (IsExitCountdownRunning()) {
    m_game.SetTimeWithoutView(kCountdownStart);
    return false;
  }
  CMouseButtonMessage::GetInstance().Write(view->playerToHost, m_game.MapMouseButton(button), x, y, true, false);
  return false;
}

bool COrvaneMouse::SendMouseUp(int button, int x, int y)
{
  CPlayerViewRecord* view = m_game.GetPlayerViewTable()->GetAt(0);
  if (m_game.IsPlayingInGame() && view != nullptr) {
    CMouseButtonMessage::GetInstance().Write(view->playerToHost, m_game.MapMouseButton(button), x, y, false, false);
  }
  return true;
}

bool COrvaneMouse::SendMouseDoubleClick(int button, int x, int y)
{
  CPlayerViewRecord* view = m_game.GetPlayerViewTable()->GetAt(0);
  if (m_game.IsPlayingInGame() && view != nullptr) {
    CMouseButtonMessage::GetInstance().Write(view->playerToHost, m_game.MapMouseButton(button), x, y, true, true);
  }
  return true;
}
