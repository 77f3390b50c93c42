/*
 * Shows the team's items as a strip of columns, one list for each inventory type. AddItem builds
 * the columns and files each count under its item's type; GetEntryRect alone decides where a cell
 * lies, and both Draw and HitTest go through it, so the mouse always meets the cells as drawn.
 * Hovering a cell sets the text that Draw prints below the strip, and a routed press opens the
 * item's description.
 */
#include "frontend/panels/TeamInventoryWindow.h"

#include "core/LocalizedTextTable.h"
#include "frontend/orvane/OrvaneTeamSelectionMenu.h"
#include "frontend/panels/InventoryDescriptionWindow.h"
#include "frontend/widgets/LayoutField.h"
#include "graphics/Font.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"

#include <algorithm>
#include <string>

namespace
{
constexpr const char* kInventoryFolder = "Roster Window";
constexpr const char* kDescriptionHint = " (Double-Click for description)";
constexpr int kCentredText = 1;
constexpr int kInventoryLeftButton = 0;
} // namespace

CTeamInventoryWindow::CTeamInventoryWindow(CJWindow* parent, COrvaneTeamSelectionMenu* layout)
    : CJImageWindow(parent, nullptr, "Team Selection", "Inventory Background"), m_layout(layout)
{
  if (layout != nullptr) {
    SetLayoutRefs(nullptr, &layout->GetInventoryPos());
  }
  SetFont(GetFontTable().FindFont("Orvane Small"));
  m_slotFrame.Find(kInventoryFolder, "Item Frame");
  m_selectedFrame.Find(kInventoryFolder, "Selected Icon Background");
}

void CTeamInventoryWindow::Clear()
{
  m_lists.clear();
}

void CTeamInventoryWindow::AddItem(int definition, int count)
{
  const int typeCount = GetInventoryTypeTable().GetEntryCount();
  // The first call after Clear creates a list for each type from 1 up, so that types without items
  // keep a column too. With 5 table entries these are types 1 to 4; type 0 gets none, and an item
  // of that type is not added.
  for (int type = 1; type < typeCount; ++type) {
    const bool listed = std::any_of(m_lists.begin(), m_lists.end(),
                                    [type](const auto& list) { return list->GetInventoryType() == type; });
    if (!listed) {
      m_lists.push_back(
          std::make_unique<CItemCountList>(type, LayoutField(m_layout, &COrvaneTeamSelectionMenu::GetInventoryIconSize),
                                           LayoutField(m_layout, &COrvaneTeamSelectionMenu::GetInventoryIconSpacing)));
    }
  }
  // A list's position is its column on screen, so the order has to follow the type numbers.
  std::stable_sort(m_lists.begin(), m_lists.end(),
                   [](const auto& a, const auto& b) { return a->GetInventoryType() < b->GetInventoryType(); });
  const COrvaneInventoryItemDefinition* item = CItemCountList::GetEntryDefinition(definition);
  if (item == nullptr) {
    return;
  }
  for (const auto& list : m_lists) {
    if (list->GetInventoryType() == item->GetInventoryType()) {
      list->Set(definition, count);
      return;
    }
  }
}

SIntPair CTeamInventoryWindow::StripPos() const
{
  return m_layout != nullptr ? m_layout->GetInventoryStripPos() : SIntPair{0, 0};
}

SIntPair CTeamInventoryWindow::IconSize() const
{
  return m_layout != nullptr ? m_layout->GetInventoryIconSize() : SIntPair{0, 0};
}

int CTeamInventoryWindow::IconSpacing() const
{
  return m_layout != nullptr ? m_layout->GetInventoryIconSpacing() : 0;
}

// Lists run to the right and entries upwards from the strip's point. With the strip at (10, 200),
// icons of 32 x 32 and a spacing of 4, list 2, entry 1 lies at x = 10 + 2 x 36 = 82 and y = 200 -
// 36 = 164.
CRect CTeamInventoryWindow::GetEntryRect(int list, int entry) const
{
  const SIntPair strip = StripPos();
  const SIntPair size = IconSize();
  const int spacing = IconSpacing();
  const int x = strip.x + list * (size.x + spacing);
  const int y = strip.y - entry * (size.y + spacing);
  return CRect(x, y, x + size.x, y + size.y);
}

// The list and entry are meaningful only when this returns true, as the loops count in them
// directly. Gaps between cells and the placeholder of an empty list hit nothing. Without a layout
// the icon size is 0, so each rectangle is empty and nothing is hit.
bool CTeamInventoryWindow::HitTest(SUiPoint point, int& list, int& entry) const
{
  for (list = 0; list < GetListCount(); ++list) {
    for (entry = 0; entry < GetList(list).GetEntryCount(); ++entry) {
      const CRect rect = GetEntryRect(list, entry);
      if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom) {
        return true;
      }
    }
  }
  return false;
}

void CTeamInventoryWindow::Draw(CFrameInterface* target)
{
  CJImageWindow::Draw(target);
  if (target == nullptr) {
    return;
  }
  CFont* font = GetFont();
  for (int list = 0; list < GetListCount(); ++list) {
    const CItemCountList& items = GetList(list);
    // An empty list still draws one placeholder in its bottom cell, which keeps the row complete.
    if (items.GetEntryCount() == 0) {
      const CRect rect = GetEntryRect(list, 0);
      items.DrawEmptyCell(target, rect.left, rect.top);
    }
    for (int entry = 0; entry < items.GetEntryCount(); ++entry) {
      const CRect rect = GetEntryRect(list, entry);
      items.DrawCell(target, entry, rect.left, rect.top, m_slotFrame.Get(), m_selectedFrame.Get(), nullptr, font);
    }
  }
  if (font != nullptr && !m_hoverText.IsEmpty()) {
    const SIntPair strip = StripPos();
    const SIntPair size = IconSize();
    font->DrawString(target, strip.x + (size.x + 2) * GetListCount() / 2, strip.y + IconSpacing() + size.y,
                     m_hoverText.GetText(), kCentredText);
  }
}

CInventoryDescriptionWindow* CTeamInventoryWindow::OpenDescription(int definition)
{
  CJWindow* screen = GetParent();
  if (screen == nullptr) {
    return nullptr;
  }
  // The description's parent is the screen, not this window, which keeps no pointer to it after
  // handing it over.
  auto* description = new CInventoryDescriptionWindow(screen, m_layout, definition);
  screen->OpenSibling(description, kPlaceCentred);
  return description;
}

bool CTeamInventoryWindow::RouteMouseDown(int button, SUiPoint point, bool& captured)
{
  int list = -1;
  int entry = -1;
  // The mouse arrives in screen coordinates, but the cells are laid out relative to this window.
  const SUiPoint local{point.x - GetScreenX(), point.y - GetScreenY()};
  if (button != kInventoryLeftButton || !HitTest(local, list, entry)) {
    return CJImageWindow::RouteMouseDown(button, point, captured);
  }
  OpenDescription(GetList(list).GetEntry(entry).definition);
  return true;
}

bool CTeamInventoryWindow::MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor)
{
  int list = -1;
  int entry = -1;
  const SUiPoint local{point.x - GetScreenX(), point.y - GetScreenY()};
  if (!HitTest(local, list, entry)) {
    // Has to be emptied on a miss, or Draw would go on printing the name of the last item hovered.
    m_hoverText = "";
    return CJImageWindow::MouseMove(point, movement, cursor);
  }
  const COrvaneInventoryItemDefinition* item =
      CItemCountList::GetEntryDefinition(GetList(list).GetEntry(entry).definition);
  const std::string text =
      std::string(Translate(item != nullptr ? item->GetPrintableItemName() : "")) + Translate(kDescriptionHint);
  m_hoverText = text.c_str();
  return true;
}
