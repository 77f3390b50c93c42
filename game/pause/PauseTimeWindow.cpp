/*
 * Draws the mission clock and a pause button, and turns a click on that button into a pause toggle
 * request. The window and its button each keep a pointer to the game, and detaching the window
 * clears both, after which it draws no clock and leaves clicks to the base window. The custom
 * rules place the clock and the window, so without them there is no clock and the window is not
 * moved.
 */
#include "game/pause/PauseTimeWindow.h"

#include "game/Orvane.h"
#include "graphics/Font.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/Rect.h"
#include "graphics/Sequence.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/DrawClockTime.h"
#include "ui/WindowDrawState.h"

namespace
{
constexpr const char* kPauseTimeGroup = "Pause Time Button";
constexpr const char* kPauseTimeCaption = "Pause Time";

CPauseTimeWindow* g_currentWindow = nullptr;

bool ListsPicture(const char* name)
{
  return GetInterfaceFrameTable().FindName(kPauseTimeGroup, name) >= 0;
}
} // namespace

CPauseTimeButton::CPauseTimeButton(COrvane* game) : CJMenuButton(nullptr, nullptr), m_game(game)
{
  // The menu button's loading ends the program on a missing picture: an
  // interface without the group keeps a button without pictures instead.
  if (ListsPicture("Pause Time Default") && ListsPicture("Pause Time Press")) {
    LoadImages(kPauseTimeGroup, kPauseTimeCaption);
  }
}

void CPauseTimeButton::Draw(CFrameInterface* target)
{
  // While the game is paused, an unchecked button bypasses the menu button's own drawing and is
  // drawn as a plain window.
  if (m_game != nullptr && m_game->IsPaused() && GetChecked() == 0) {
    CJWindow::Draw(target);
    return;
  }
  CJMenuButton::Draw(target);
}

CPauseTimeWindow::CPauseTimeWindow(COrvane& game) : m_game(&game)
{
  g_currentWindow = this;
  SetTextMargin(0);
  m_button = new CPauseTimeButton(&game);
  m_button->SetText(kPauseTimeCaption);
  AddChild(m_button, 0, nullptr, 0, 0, 0);
  m_button->MoveTo(0, 0);
  SetSize(m_button->GetWidth(), m_button->GetHeight());
}

CPauseTimeWindow::~CPauseTimeWindow()
{
  // A newer window may already have taken the pointer, and destroying the older one must not clear
  // it.
  if (g_currentWindow == this) {
    g_currentWindow = nullptr;
  }
}

CPauseTimeWindow* CPauseTimeWindow::GetCurrent()
{
  return g_currentWindow;
}

void CPauseTimeWindow::DetachGame()
{
  m_game = nullptr;
  m_button->DetachGame();
}

void CPauseTimeWindow::Draw(CFrameInterface* target)
{
  const COrvaneCustomRules* rules = m_game != nullptr ? GetOrvaneCustomRules(m_game->GetRules()) : nullptr;
  if (rules != nullptr && target != nullptr) {
    CFont* font = GetFontTable().FindFont(m_game->IsPaused() ? "Orvane Title Red" : "Orvane Title Blue");
    const SIntPair& at = rules->GetTimeOffsetPos();
    if (font != nullptr) {
      DrawClockTime(target, font, GetScrollX() + at.x, GetScrollY() + at.y,
                    m_game->GetRoles().GetGameFlow().GetDisplayedMissionTime());
    }
  }
  CJWindow::Draw(target);
}

bool CPauseTimeWindow::WriteDrawState(CWindowDrawState& state)
{
  // These values mirror what Draw uses for the clock: the rules, the font that changes with the
  // pause, the position and the time. Whatever the clock's drawing comes to depend on belongs here
  // too.
  const COrvaneCustomRules* rules = m_game != nullptr ? GetOrvaneCustomRules(m_game->GetRules()) : nullptr;
  state.AppendValue(rules);
  if (rules != nullptr) {
    state.AppendValue(GetFontTable().FindFont(m_game->IsPaused() ? "Orvane Title Red" : "Orvane Title Blue"));
    state.AppendValue(rules->GetTimeOffsetPos());
    state.AppendValue(ClockSeconds(m_game->GetRoles().GetGameFlow().GetDisplayedMissionTime()));
  }
  return true;
}

void CPauseTimeWindow::OnNotify(CJWindow* sender, int code)
{
  if (sender == m_button && code == kNotifyClick && m_game != nullptr) {
    m_game->GetRoles().GetPause().RequestPauseToggle();
    return;
  }
  CJWindow::OnNotify(sender, code);
}

void CPauseTimeWindow::RefreshLayout()
{
  CJWindow::RefreshLayout();
  const COrvaneCustomRules* rules = m_game != nullptr ? GetOrvaneCustomRules(m_game->GetRules()) : nullptr;
  CSequence* indicator = m_game != nullptr ? m_game->GetRoles().GetPreload().GetPauseIndicator() : nullptr;
  if (indicator == nullptr || rules == nullptr) {
    return;
  }
  const SIntPair& pause = rules->GetPausePos();
  const CRect& bounds = indicator->GetBounds();
  const int indicatorWidth = bounds.IsEmpty() ? 0 : static_cast<int>(bounds.Width());
  // Lines up the window's right edge with the indicator's: with pause.x 100, an indicator 30 wide
  // and a window 80 wide, the left edge goes to 50 and the right to 130.
  MoveTo(pause.x + indicatorWidth - GetWidth(), pause.y);
}
