/*
 * Shows two centred lines of text that are composed and translated once, in the constructor.
 * Position and size come by reference from the layout object, which RefreshLayout may write to
 * before the base class reads it.
 */
#include "frontend/panels/MissionNameWindow.h"

#include "core/LocalizedTextTable.h"
#include "core/ScalarProperties.h"
#include "frontend/orvane/OrvaneTeamSelectionMenu.h"
#include "graphics/Font.h"

#include <cstdio>

namespace
{
constexpr int kCentred = 1;
constexpr std::int32_t kLeastSize = 50;
} // namespace

CMissionNameWindow::CMissionNameWindow(CJWindow* parent, COrvaneTeamSelectionMenu* layout, int missionNumber,
                                       const char* missionName)
    : CJLayoutWindow(parent), m_layout(layout), m_nameLine(Translate(missionName != nullptr ? missionName : ""))
{
  char line[128];
  // Pads the number to two digits: 7 gives "07", while 123 stays "123". A text too long for the
  // buffer is cut, still terminated.
  std::snprintf(line, sizeof(line), "%s %02d", Translate("Mission"), missionNumber);
  m_numberLine = line;
  if (layout != nullptr) {
    SetLayoutRefs(&layout->GetMissionNameSize(), &layout->GetMissionNamePos());
  }
  if (CFont* font = GetFontTable().FindFont("Orvane Small")) {
    SetFont(font);
  }
}

void CMissionNameWindow::RefreshLayout()
{
  if (m_layout != nullptr) {
    // A reference, so the replacement size is stored in the layout itself; it must be there before
    // the base refresh, which works from the same values.
    SIntPair& size = m_layout->GetMissionNameSize();
    size.x = size.x != 0 ? size.x : kLeastSize;
    size.y = size.y != 0 ? size.y : kLeastSize;
  }
  CJLayoutWindow::RefreshLayout();
}

void CMissionNameWindow::Draw(CFrameInterface* target)
{
  CJLayoutWindow::Draw(target);
  const CFont* font = GetFont();
  if (target == nullptr || font == nullptr) {
    return;
  }
  font->DrawString(target, GetWidth() / 2, 0, m_numberLine.c_str(), kCentred);
  font->DrawString(target, GetWidth() / 2, font->GetHeight(), m_nameLine.c_str(), kCentred);
}
