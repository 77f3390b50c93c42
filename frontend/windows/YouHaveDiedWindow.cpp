/*
 * Shows a death notice with a single restart button, which is also the default.
 */
#include "frontend/windows/YouHaveDiedWindow.h"

#include "frontend/hooks/InGameMenuGame.h"
#include "ui/JPushButton.h"

CYouHaveDiedWindow::CYouHaveDiedWindow(CJWindow* parent) : CMenuWindow(parent, "You Have Died", kNoMenu)
{
  m_restartButton = new CJPushButton(this, "Restart Map");
  AddChild(m_restartButton, kPlaceTopLeft, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
  SetDefaultButton(m_restartButton);
}

void CYouHaveDiedWindow::OnNotify(CJWindow* sender, int code)
{
  if (code != kNotifyClick || sender == nullptr || sender != m_restartButton) {
    CMenuWindow::OnNotify(sender, code);
    return;
  }
  // Without a game hook nothing is restarted, but the window still closes. The end game menu uses
  // the same request.
  if (CInGameMenuGame* game = GetInGameMenuGame()) {
    game->RestartFromDeathWindow();
  }
  Close();
}
