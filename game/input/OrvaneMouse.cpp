// The playfield's mouse on every machine: what no window takes becomes the
// local player's commands for the host, written into record 0's
// player-to-host packet (on the host its own, read back in the same step).

#include "game/Orvane.h"

#include "game/interface/OrvaneScreenWindow.h"
#include "game/messages/MouseButtonMessage.h"
#include "game/messages/MouseMoveMessage.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/PlayerViewTable.h"

namespace
{
// A press during the exit countdown sets the silence back to this.
constexpr float kCountdownStart = 10.0f;
} // namespace

bool COrvane::SendMouseMove(int x, int y)
{
  CPlayerViewRecord* view = GetPlayerViewTable()->GetAt(0);
  CGamePlayerRecord* record = GetPlayerTable()->GetGameRecord(0);
  if (IsPlayingInGame() && view != nullptr && record != nullptr) {
    CMouseMoveMessage::GetInstance().Write(view->playerToHost, *record, x, y);
  }
  return true;
}

bool COrvane::IsExitCountdownRunning()
{
  return IsNetworkClient() && HasReceivedView() && GetTimeWithoutView() >= kCountdownStart;
}

bool COrvane::SendMouseDown(int button, int x, int y)
{
  CPlayerViewRecord* view = GetPlayerViewTable()->GetAt(0);
  if (!IsPlayingInGame() || view == nullptr) {
    return false;
  }
  if (IsExitCountdownRunning()) {
    SetTimeWithoutView(kCountdownStart);
    return false;
  }
  CMouseButtonMessage::GetInstance().Write(view->playerToHost, MapMouseButton(button), x, y, true, false);
  return false;
}

bool COrvane::SendMouseUp(int button, int x, int y)
{
  CPlayerViewRecord* view = GetPlayerViewTable()->GetAt(0);
  if (IsPlayingInGame() && view != nullptr) {
    CMouseButtonMessage::GetInstance().Write(view->playerToHost, MapMouseButton(button), x, y, false, false);
  }
  return true;
}

bool COrvane::SendMouseDoubleClick(int button, int x, int y)
{
  CPlayerViewRecord* view = GetPlayerViewTable()->GetAt(0);
  if (IsPlayingInGame() && view != nullptr) {
    CMouseButtonMessage::GetInstance().Write(view->playerToHost, MapMouseButton(button), x, y, true, true);
  }
  return true;
}

CApplicationRootWindow* COrvane::CreateRootWindow(CFrameInterface* interfaceFrame, CFont* font)
{
  return new COrvaneScreenWindow(interfaceFrame, font);
}
