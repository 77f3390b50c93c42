/*
 * Draws the mission's result texts and its time over the panel's picture. Text heights and the
 * time are fetched again at each draw, so a change in the layout record or the mission flow shows
 * at once.
 */
#include "frontend/panels/DebriefingSummaryPanel.h"

#include "core/LocalizedTextTable.h"
#include "frontend/hooks/GameHooks.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/orvane/OrvaneDebriefingMenu.h"
#include "frontend/widgets/DrawingOpacity.h"
#include "graphics/Font.h"
#include "ui/DrawClockTime.h"
#include "world/LayerGame.h"

namespace
{
constexpr int kCentred = 1;
constexpr int kRightAligned = 2;
// The texts keep this far either side of the panel's middle.
constexpr int kMiddleGap = 2;

float DisplayedMissionTime()
{
  CMissionFlow* flow = CGameHooks::FindMissionFlow(GetLayerGame());
  // Without a mission flow the clock shows zero.
  return flow != nullptr ? flow->GetDisplayedMissionTime() : 0.0f;
}
} // namespace

CDebriefingSummaryPanel::CDebriefingSummaryPanel(CJWindow* parent, COrvaneDebriefingMenu* layout)
    : CDebriefingPanel(parent, "Mission Background"), m_layout(layout)
{
  if (layout != nullptr) {
    MoveTo(layout->GetSuccessPos().x, layout->GetSuccessPos().y);
  }
}

void CDebriefingSummaryPanel::DrawFace(CFrameInterface* target)
{
  CDebriefingPanel::DrawFace(target);
  // In a panel 400 wide the label is anchored at 198 and the clock at 202, leaving the gap between
  // them.
  const int middle = GetWidth() / 2;
  const int successY = m_layout != nullptr ? m_layout->GetMissionSuccessText() : 0;
  const int completeY = m_layout != nullptr ? m_layout->GetObjectiveCompleteText() : 0;
  const int timeY = m_layout != nullptr ? m_layout->GetTimeText() : 0;
  if (CFont* title = GetFontTable().FindFontOrFirst("Zerava Vadodedad")) {
    // Bound to this font's blitter and limited to this block; the second font needs its own below.
    const CBlitterOpacity opacity(title->GetFontBlitter());
    title->DrawString(target, middle - kMiddleGap, successY, Translate("MISSION SUCCESSFUL"), kCentred);
  }
  CFont* font = GetFontTable().FindFontOrFirst("Davudu Vuda");
  // A missing title font costs only the heading, while a missing text font ends the drawing here.
  if (font == nullptr) {
    return;
  }
  const CBlitterOpacity opacity(font->GetFontBlitter());
  font->DrawString(target, middle - kMiddleGap, completeY, Translate("PRIMARY OBJECTIVES COMPLETE"), kCentred);
  font->DrawString(target, middle - kMiddleGap, timeY, Translate("TIME TAKEN: "), kRightAligned);
  DrawClockTime(target, font, middle + kMiddleGap, timeY, DisplayedMissionTime());
}
