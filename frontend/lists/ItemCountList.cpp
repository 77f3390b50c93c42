/*
 * Keeps a sorted list of item kinds with their counts and draws it as cells. Set and
 * RemoveUnflagged change the entries and keep the current index within the list. Drawing runs from
 * DrawColumn through DrawCell to DrawEntry, which looks the definition up again by its index and
 * prints the count. Format strings come from the item definitions, so they are checked before they
 * reach snprintf.
 */
#include "frontend/lists/ItemCountList.h"

#include "core/PersistentCast.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "ui/WindowResources.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace
{
// The count sits this far inside the cell's lower left corner.
constexpr int kCountInsetX = 2;
constexpr int kCountInsetY = 3;

// Whether the text is a printf format taking at most one integer and
// nothing else ("%%" is text), so that it can be given the count.
bool IsCountFormat(const char* format)
{
  // Counts the conversions that would consume an argument; FormatInteger passes exactly one int,
  // so "%d left" passes and "%d of %d" does not.
  int conversions = 0;
  for (const char* c = format; *c != '\0'; ++c) {
    if (*c != '%') {
      continue;
    }
    ++c;
    if (*c == '%') {
      continue;
    }
    while (*c == '-' || *c == '+' || *c == ' ' || *c == '#' || *c == '0') {
      ++c;
    }
    while (*c >= '0' && *c <= '9') {
      ++c;
    }
    if (*c == '.') {
      ++c;
      while (*c >= '0' && *c <= '9') {
        ++c;
      }
    }
    // Length modifiers and a "*" width end up here and are refused, because "%ld" or "%*d" would
    // read something other than the single int supplied. A lone "%" at the end of the text is
    // refused too.
    if (*c == '\0' || std::string_view("diouxX").find(*c) == std::string_view::npos) {
      return false;
    }
    ++conversions;
  }
  return conversions <= 1;
}

std::string FormatInteger(const char* format, int value)
{
  // Longer results are cut to 255 characters plus the terminator.
  char text[256];
  std::snprintf(text, sizeof text, format, value);
  return text;
}
} // namespace

void DrawFrameCentred(CFrameInterface* target, CFrame* image, int cx, int cy)
{
  if (target == nullptr || image == nullptr) {
    return;
  }
  // Taking the offset away centres the bitmap itself: with cx 100, width 33 and x offset 4, the
  // frame is drawn at 100 - 16 - 4 = 80.
  target->DrawFrame(image, cx - image->GetWidth() / 2 - image->GetOffsetX(),
                    cy - image->GetHeight() / 2 - image->GetOffsetY(), &GetWindowResources().GetInterfaceBlitter());
}

CItemCountList::CItemCountList(int inventoryType, const SIntPair* iconSize, const std::int32_t* iconSpacing)
    : m_inventoryType(inventoryType), m_iconSize(iconSize), m_iconSpacing(iconSpacing)
{
}

void CItemCountList::Set(int definition, int count)
{
  const int existing = FindEntry(definition);
  if (existing >= 0) {
    // Counts are not added up: Set(7, 3) followed by Set(7, 2) leaves one entry for 7 with count
    // -1, which draws no number.
    GetEntry(existing).count = -1;
  } else {
    // Inserting at the upper bound keeps the order without sorting again: 5 goes between 3 and 9.
    // The new entry starts with its present flag set, so a RemoveUnflagged that follows keeps it.
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), definition,
                                     [](int d, const SEntry& entry) { return d < entry.definition; });
    m_entries.insert(at, SEntry{count, definition, 1});
  }
  if (m_current < 0 || m_current >= GetEntryCount()) {
    m_current = 0;
  }
}

void CItemCountList::Clear()
{
  m_entries.clear();
  m_current = -1;
  m_selected = 0;
}

bool CItemCountList::IsTypeOf(const CInventoryItemDefinition* definition) const
{
  return definition != nullptr && definition->GetInventoryType() == m_inventoryType;
}

COrvaneInventoryItemDefinition* CItemCountList::GetEntryDefinition(int definition)
{
  CObjectFileTable& table = GetInventoryDefinitionTable();
  if (definition < 0 || definition >= table.GetEntryCount()) {
    return nullptr;
  }
  return PersistentCast<COrvaneInventoryItemDefinition>(table.GetEntry(definition));
}

int CItemCountList::FindEntry(int definition) const
{
  for (int i = 0; i < GetEntryCount(); ++i) {
    if (GetEntry(i).definition == definition) {
      return i;
    }
  }
  return -1;
}

int CItemCountList::GetCurrentDefinition() const
{
  return m_current >= 0 && m_current < GetEntryCount() ? GetEntry(m_current).definition : 0;
}

void CItemCountList::ClearPresentFlags()
{
  // First step of a refresh: entries whose flag is still 0 when RemoveUnflagged runs are dropped.
  for (SEntry& entry : m_entries) {
    entry.present = 0;
  }
}

void CItemCountList::RemoveUnflagged()
{
  std::erase_if(m_entries, [](const SEntry& entry) { return entry.present == 0; });
  if (m_current >= GetEntryCount()) {
    m_current = GetEntryCount() - 1;
  }
}

std::string CItemCountList::FormatCount(const COrvaneInventoryItemDefinition& definition, int count)
{
  if (count >= 1) {
    const char* format = definition.GetCountFormatString();
    return FormatInteger(IsCountFormat(format) ? format : "%d", count);
  }
  const char* empty = definition.GetEmptyString();
  // Text without a conversion, such as "None", also passes the check and is formatted, which turns
  // "%%" into "%". Text that fails is returned unformatted.
  if (IsCountFormat(empty)) {
    return FormatInteger(empty, count);
  }
  return empty;
}

void CItemCountList::DrawEntry(CFrameInterface* frame, int cx, int cy, CFrame* selectedBackground,
                               CFrame* moreIndicator, int definition, int count, CFont* font) const
{
  DrawFrameCentred(frame, selectedBackground, cx, cy);
  DrawFrameCentred(frame, moreIndicator, cx, cy);
  const COrvaneInventoryItemDefinition* item = GetEntryDefinition(definition);
  if (item == nullptr) {
    return;
  }
  // A definition without an icon picture shows only its count.
  if (item->GetIconImage() >= 0 && item->GetIconImage() < GetInventoryIconTable().GetEntryCount()) {
    DrawFrameCentred(frame, GetInventoryIconTable().GetFrame(item->GetIconImage()), cx, cy);
  }
  // Stops at -1 but lets 0 through, so that FormatCount can supply the definition's empty text.
  if (count < 0 || font == nullptr) {
    return;
  }
  const SIntPair size = GetIconSize();
  // For a 40 by 40 cell at (100, 200) the centre is (120, 220); with a font 10 high the text
  // starts at (102, 227) and ends 3 above the lower edge at 240.
  font->DrawString(frame, cx - size.x / 2 + kCountInsetX, cy + size.y / 2 - font->GetHeight() - kCountInsetY,
                   FormatCount(*item, count).c_str());
}

void CItemCountList::DrawCell(CFrameInterface* frame, int entry, int x, int y, CFrame* itemFrame,
                              CFrame* selectedBackground, CFrame* moreIndicator, CFont* font) const
{
  const SIntPair size = GetIconSize();
  const CColor black(0, 0, 0, 255);
  frame->FillRectCoords(x, y, x + size.x, y + size.y, &black);
  const int cx = x + size.x / 2;
  const int cy = y + size.y / 2;
  DrawFrameCentred(frame, itemFrame, cx, cy);
  // The black cell and item frame are already drawn, so an entry out of range or without a
  // definition still shows as an empty framed cell.
  if (m_entries.empty() || entry < 0 || entry >= GetEntryCount() ||
      GetEntryDefinition(GetEntry(entry).definition) == nullptr) {
    return;
  }
  const bool chosen = IsSelected() && entry == m_current;
  DrawEntry(frame, cx, cy, chosen ? selectedBackground : nullptr, moreIndicator, GetEntry(entry).definition,
            GetEntry(entry).count, font);
}

void CItemCountList::DrawColumn(CFrameInterface* frame, int x, int y, CFrame* itemFrame, CFrame* selectedBackground,
                                CFrame* moreIndicator, CFont* font) const
{
  if (m_entries.empty()) {
    DrawEmptyCell(frame, x, y);
    return;
  }
  // Cells step by the icon's width, as the columns have always been laid out.
  const int step = GetIconSize().x + GetIconSpacing();
  // Entry 0 is the bottom cell and y decreases from there: with width 40, spacing 4 and y 300, the
  // cells start at 300, 256 and 212.
  for (int i = 0; i < GetEntryCount(); ++i) {
    DrawCell(frame, i, x, y - i * step, itemFrame, selectedBackground, moreIndicator, font);
  }
}

void CItemCountList::DrawEmptyCell(CFrameInterface* frame, int x, int y) const
{
  const SIntPair size = GetIconSize();
  const CColor emptyCell(10, 10, 40, 128);
  frame->FillRectCoords(x, y, x + size.x, y + size.y, &emptyCell);
}
