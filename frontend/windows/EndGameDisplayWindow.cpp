/*
 * Shows the closing text of a game with the objectives below it. The constructor empties the
 * shared objectives list and asks the host for the objectives; Draw then paints whatever the list
 * holds at that moment. The definition supplies size, position, font and spacing, and may be null.
 */
#include "frontend/windows/EndGameDisplayWindow.h"

#include "frontend/lists/ObjectivesList.h"
#include "frontend/orvane/OrvaneEndGameDisplay.h"
#include "frontend/screens/MissionScreenSupport.h"
#include "graphics/Font.h"
#include "net/RequestObjectivesMessage.h"
#include "world/LayerGame.h"

#include <string>
#include <vector>

namespace
{
constexpr int kEndTextLineGap = 1;
constexpr int kObjectivesBelowEndText = 5;
constexpr int kCentredOnX = 1;
} // namespace

CEndGameDisplayWindow::CEndGameDisplayWindow(CJWindow* parent, COrvaneEndGameDisplay* definition, const char* endText)
    : CJLayoutWindow(parent), m_definition(definition), m_endText(endText != nullptr ? endText : "")
{
  if (definition != nullptr) {
    SetLayoutRefs(&definition->GetEndGameDisplaySize(), &definition->GetEndGameDisplayPos());
    RefreshLayout();
  }
  // Emptied before the request goes out, so that old entries are not drawn and an answer is not
  // wiped.
  GetObjectivesList().Clear();
  MissionScreen::SendToHost(GetLayerGame(), CRequestObjectivesMessage::GetInstance());
}

void CEndGameDisplayWindow::Draw(CFrameInterface* target)
{
  CJLayoutWindow::Draw(target);
  if (target == nullptr) {
    return;
  }
  int y = 0;
  CFontTable& fonts = GetFontTable();
  const int fontIndex = m_definition != nullptr ? m_definition->GetEndGameDisplayFont() : -1;
  // The index comes from the rules file: one out of the table draws no text.
  CFont* font = fontIndex >= 0 && fontIndex < fonts.GetEntryCount() ? fonts.GetFont(fontIndex) : nullptr;
  if (font != nullptr) {
    std::vector<std::string> lines;
    // Wrapped again at each draw, so the text follows the window's current width.
    font->WrapLines(m_endText.GetText(), GetWidth(), lines);
    for (const std::string& line : lines) {
      font->DrawString(target, GetWidth() / 2, y, line.c_str(), kCentredOnX);
      // Two lines of a font 12 high bring y to 26, so the objectives start at 31. Without a font y
      // stays 0 and they start at 5.
      y += font->GetHeight() + kEndTextLineGap;
    }
  }
  const int spacing = m_definition != nullptr ? static_cast<int>(m_definition->GetObjectiveDisplaySpacing()) : 0;
  GetObjectivesList().Draw(target, y + kObjectivesBelowEndText, spacing, GetWidth());
}
