/*
 * Shows one inventory item as a page with title, icon and slowly typed text. The constructor
 * resolves the definition index into title, text and icon once; Update then advances the typing,
 * and Draw lays everything out from the layout record each time, so position and margin changes
 * take effect at the next draw. A click on Done closes the window.
 */
#include "frontend/panels/InventoryDescriptionWindow.h"

#include "core/LocalizedTextTable.h"
#include "core/RefString.h"
#include "frontend/lists/ItemCountList.h"
#include "frontend/orvane/OrvaneTeamSelectionMenu.h"
#include "frontend/widgets/LayoutButton.h"
#include "frontend/widgets/LayoutField.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "ui/JMenuButton.h"
#include "ui/WindowResources.h"

#include <cmath>

namespace
{
constexpr const char* kDescriptionGroup = "Team Selection";
constexpr int kIconIndentGap = 4;
constexpr int kDescriptionLineGap = 2;
constexpr int kCentredTitle = 1;

int RoundedLines(int height, int fontHeight)
{
  // Rounds to the nearest line: height 50 with a font of 14 is 3.57 and gives 4, height 45 gives
  // 3. A font height of zero gives 0 instead of a division by zero.
  return fontHeight > 0 ? static_cast<int>(std::lround(static_cast<double>(height) / fontHeight)) : 0;
}
} // namespace

CInventoryDescriptionWindow::CInventoryDescriptionWindow(CJWindow* parent, COrvaneTeamSelectionMenu* layout,
                                                         int definition)
    : CJImageWindow(parent, nullptr, kDescriptionGroup, "Inventory Description Background"), m_layout(layout)
{
  SetModal(true);
  // An index without a definition still opens the window, with empty title and text and no icon.
  const COrvaneInventoryItemDefinition* item = CItemCountList::GetEntryDefinition(definition);
  const char* text = item != nullptr ? item->GetBriefingText() : nullptr;
  m_description.SetTextChars(text != nullptr ? text : "");
  m_title = Translate(item != nullptr ? item->GetPrintableItemName() : "");
  const int icon = item != nullptr ? item->GetIconImage() : 0;
  // Index 0 counts as no icon, and an index beyond the table is ignored, leaving m_icon null.
  if (icon > 0 && icon < GetInventoryIconTable().GetEntryCount()) {
    m_icon = GetInventoryIconTable().GetFrame(icon);
  }
  m_iconBackground.Find(kDescriptionGroup, "Inventory Description Icon Background");
  m_doneButton = AddLayoutButton(this, kDescriptionGroup, "Inventory Done",
                                 LayoutField(layout, &COrvaneTeamSelectionMenu::GetInventoryDescriptionExitButton));
  BringToFront(m_doneButton);
  SetDefaultButton(m_doneButton);
  SetCancelButton(m_doneButton);
}

void CInventoryDescriptionWindow::Update(float seconds)
{
  CJImageWindow::Update(seconds);
  m_description.Advance(seconds);
}

void CInventoryDescriptionWindow::OnNotify(CJWindow* sender, int code)
{
  if (sender == m_doneButton && code == kNotifyClick) {
    Close();
    // The click ends here and is not passed on to the base class.
    return;
  }
  CJImageWindow::OnNotify(sender, code);
}

void CInventoryDescriptionWindow::Draw(CFrameInterface* target)
{
  CJImageWindow::Draw(target);
  const CFont* font = GetFont();
  if (target == nullptr || font == nullptr) {
    return;
  }
  const SIntPair position = m_layout != nullptr ? m_layout->GetDescriptionPos() : SIntPair{0, 0};
  const SIntPair margin = m_layout != nullptr ? m_layout->GetDescriptionMargin() : SIntPair{0, 0};
  const int left = position.x + margin.x;
  const int top = position.y + margin.y;
  // Position and margin count on both sides: 400 wide with position 10 and margin 6 gives left 16
  // and width 368.
  const int width = GetWidth() - 2 * left;
  font->DrawString(target, left + width / 2, top, m_title.c_str(), kCentredTitle);
  // Two font heights down leaves one blank line beneath the title.
  const int textTop = top + 2 * font->GetHeight();
  CBlitter* blitter = &GetWindowResources().GetInterfaceBlitter();
  int indent = 0;
  int indentedLines = 0;
  if (CFrame* background = m_iconBackground.Get()) {
    target->DrawFrame(background, left, textTop, blitter);
    if (m_icon != nullptr) {
      // Centres the icon on the background, less the frame's own offset: background 64, icon 32,
      // left 16 and offset 3 give x = 16 + 16 - 3 = 29.
      target->DrawFrame(m_icon, (background->GetWidth() - m_icon->GetWidth()) / 2 + left - m_icon->GetOffsetX(),
                        (background->GetHeight() - m_icon->GetHeight()) / 2 + textTop - m_icon->GetOffsetY(), blitter);
    }
    // The text beside the picture starts past it: a background of 64 by 64 with a font of 14
    // indents the first 5 lines by 68, and later lines use the full width.
    indent = background->GetWidth() + kIconIndentGap;
    indentedLines = RoundedLines(background->GetHeight(), font->GetHeight());
  } else if (m_icon != nullptr) {
    target->DrawFrame(m_icon, left, textTop, blitter);
    indent = m_icon->GetWidth() + kIconIndentGap;
    indentedLines = RoundedLines(m_icon->GetHeight(), font->GetHeight());
  }
  CRefString shown;
  // Only the part typed so far is wrapped, again at each draw.
  m_description.GetVisibleText(shown);
  font->DrawWrappedIndented(target, left, textTop, shown.GetText(), width, indent, indentedLines, kDescriptionLineGap);
}
