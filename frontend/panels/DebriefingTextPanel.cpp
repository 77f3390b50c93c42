/*
 * Ties a briefing script, a spoken line and two buttons to the panel's fade. When the fade in
 * ends, OnFadeDone shows the script's current line and sets m_textShown, which lets DrawFace draw
 * it from then on; the end of a fade out stops the voice. OnNotify only records button clicks, and
 * the owner collects them through the Take methods.
 */
#include "frontend/panels/DebriefingTextPanel.h"

#include "frontend/orvane/OrvaneDebriefingMenu.h"
#include "frontend/widgets/DrawingOpacity.h"
#include "frontend/widgets/LayoutButton.h"
#include "frontend/widgets/LayoutField.h"
#include "graphics/Font.h"
#include "missions/BriefingScript.h"
#include "ui/JMenuButton.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr float kDefaultTextSpeed = 30.0f;
constexpr float kPortraitBackgroundAlpha = 0.6f;
// The help line sits this far above the panel's foot (beyond the font's height)
// and ends before this column.
constexpr int kHelpLineRaise = 6;
constexpr int kHelpLineRightLimit = 344;
constexpr int kCentred = 1;
} // namespace

CDebriefingTextPanel::CDebriefingTextPanel(CJWindow* parent, COrvaneDebriefingMenu* layout, CBriefingScript* script)
    : CDebriefingPanel(parent, "Debriefing Text Background"), m_layout(layout), m_script(script)
{
  m_portraitBackground.Find("Debriefing", "Portrait Background");
  if (layout != nullptr) {
    MoveTo(layout->GetTextDisplayWindowPos().x, layout->GetTextDisplayWindowPos().y);
  }
  if (m_script != nullptr) {
    m_script->Rewind();
  }
  m_continueButton =
      AddLayoutButton(this, "Debriefing", "&Continue", LayoutField(layout, &COrvaneDebriefingMenu::GetContinueButton));
  m_replayButton =
      AddLayoutButton(this, "Debriefing", "&Replay", LayoutField(layout, &COrvaneDebriefingMenu::GetReplayButton));
  // Continue serves as both default and cancel button, so either way of answering the panel ends
  // in the same notification.
  SetDefaultButton(m_continueButton);
  SetCancelButton(m_continueButton);
  BringToFront(m_continueButton);
}

void CDebriefingTextPanel::ShowLine(int script, int line, CFrame* portrait)
{
  m_line.Show(script, line, portrait, m_layout != nullptr ? m_layout->GetTextDisplayTextSpeed() : kDefaultTextSpeed);
}

void CDebriefingTextPanel::ShowCurrentLine()
{
  const CBriefingScriptLine* line = m_script != nullptr ? m_script->GetCurrentLine() : nullptr;
  // A missing script or current line leaves the line shown before untouched.
  if (line != nullptr) {
    ShowLine(line->GetScript(), line->GetText(), CSpokenLine::FindPortrait(line->GetSpeaker()));
  }
}

void CDebriefingTextPanel::OnFadeDone(int direction)
{
  if (direction == FadeInward) {
    ShowCurrentLine();
    // Set even when the script had no line to show, and not cleared by a fade out, so the text
    // stays drawn while the panel fades.
    m_textShown = true;
  } else {
    m_line.StopVoice();
  }
}

void CDebriefingTextPanel::Update(float seconds)
{
  // The base runs first because it may call OnFadeDone; a line shown there then gets its first
  // update in this same step with m_textShown already true.
  CDebriefingPanel::Update(seconds);
  m_line.Update(seconds, m_textShown);
}

void CDebriefingTextPanel::DrawFace(CFrameInterface* target)
{
  CDebriefingPanel::DrawFace(target);
  CFont* font = m_layout != nullptr ? GetFontTable().GetFont(m_layout->GetDebriefingTextFont()) : GetFont();
  if (font == nullptr) {
    return;
  }
  const CBlitterOpacity opacity(font->GetFontBlitter());
  if (m_textShown) {
    SSpokenLineLayout layout;
    layout.x = m_layout != nullptr ? m_layout->GetTextDisplayTextPos().x : 0;
    layout.y = m_layout != nullptr ? m_layout->GetTextDisplayTextPos().y : 0;
    // The left margin is repeated on the right: 400 wide with x at 20 leaves 360 for the line.
    layout.width = GetWidth() - 2 * layout.x;
    layout.spacing = m_layout != nullptr ? static_cast<int>(m_layout->GetTextDisplayTextSpacing()) : 2;
    layout.font = font;
    layout.background = m_portraitBackground.Get();
    layout.backgroundAlpha = kPortraitBackgroundAlpha;
    DrawSpokenLine(target, m_line, layout);
  }
  const int width = font->GetTextWidth(m_helpLine.c_str(), -1);
  // Centred in the panel unless that would cross the limit. A text 101 wide in a panel 640 wide
  // gets min(320, 344 - 51 - 1) = 292, so it ends before column 344. The half width is rounded up
  // to keep odd widths inside.
  const int centre = std::min(GetWidth() / 2, kHelpLineRightLimit - (width + 1) / 2 - 1);
  font->DrawString(target, centre, GetHeight() - font->GetHeight() - kHelpLineRaise, m_helpLine.c_str(), kCentred);
}

void CDebriefingTextPanel::OnNotify(CJWindow* sender, int code)
{
  if (sender == m_continueButton && code == kNotifyClick) {
    // m_continueUsed is not cleared when the press is taken, so later clicks are ignored; Replay
    // has no such latch and records every click.
    if (!m_continueUsed) {
      m_continueUsed = true;
      m_continuePressed = true;
    }
  } else if (sender == m_replayButton && code == kNotifyClick) {
    m_replayPressed = true;
  } else {
    CDebriefingPanel::OnNotify(sender, code);
  }
}

bool CDebriefingTextPanel::TakeContinuePress()
{
  // Reading clears the flag, so one click is reported to one call.
  return std::exchange(m_continuePressed, false);
}

bool CDebriefingTextPanel::TakeReplayPress()
{
  return std::exchange(m_replayPressed, false);
}
