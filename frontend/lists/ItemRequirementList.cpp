/*
 * Draws a titled list of items, shows for each whether the chosen team holds it, and turns left
 * clicks into calls of the item hook. The constructor picks the fonts, RefreshLayout sizes the
 * window from them, and Draw walks m_items through DrawRow. The mouse handlers share IsInside and
 * RowAt: MouseMove stores the hovered row that DrawRow reads, and MouseDown arms the press that
 * MouseUp needs. Holdings are looked up in the mission state at each draw, so the list keeps no
 * copy that could go stale.
 */
#include "frontend/lists/ItemRequirementList.h"

#include "core/LocalizedTextTable.h"
#include "graphics/Blitter.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/FrameInterface.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItemDefinition.h"
#include "missions/ItemHolding.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/MissionGame.h"
#include "sound/SoundBank.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr int kLeftButton = 0;
constexpr int kTitleGap = 4;
constexpr int kRowGap = 1;
constexpr int kRightJustified = 2;
constexpr int kCentred = 1;
constexpr float kPulseRate = 3.0f;
constexpr float kUnhoveredAlpha = 0.75f;

int HeightOf(const CFont* font)
{
  return font != nullptr ? font->GetHeight() : 0;
}

// An index outside the table, or an entry that is not an inventory item, yields an empty string
// instead of a null pointer.
const char* PrintableName(int definition)
{
  CObjectFileTable& definitions = GetInventoryDefinitionTable();
  const auto* item = definition >= 0 && definition < definitions.GetEntryCount()
                         ? dynamic_cast<const CInventoryItemDefinition*>(definitions.GetEntry(definition))
                         : nullptr;
  return item != nullptr ? item->GetPrintableItemName() : "";
}
} // namespace

CItemRequirementList::CItemRequirementList(CJWindow* parent, const SStyle& style, std::vector<int> items)
    : CJWindow(parent), m_style(style), m_items(std::move(items))
{
  CFontTable& fonts = GetFontTable();
  SetFonts(fonts.FindFont("Orvane Small Gold"), fonts.FindFont("Orvane Small"), fonts.FindFont("Orvane Small Red"));
}

void CItemRequirementList::SetFonts(CFont* titleFont, CFont* font, CFont* missingFont)
{
  m_titleFont = titleFont;
  // The font for held items is also the window's own, so RowHeight, RowAt and the "NONE" line
  // follow it through GetFont.
  SetFont(font);
  m_missingFont = missingFont;
}

int CItemRequirementList::RowHeight() const
{
  return HeightOf(GetFont()) + kRowGap;
}

void CItemRequirementList::RefreshLayout()
{
  const int width = GetParent() != nullptr ? GetParent()->GetWidth() : GetWidth();
  // An empty list that is shown keeps a row for its "NONE", which would
  // otherwise fall outside the window and never be seen.
  const int rows = m_items.empty() && m_style.shownWhenEmpty ? 1 : static_cast<int>(m_items.size());
  // With a title font 14 high, a line font 12 high and three items this gives 14 + 3 * 13 + 4 =
  // 57.
  SetSize(width, HeightOf(m_titleFont) + rows * RowHeight() + kTitleGap);
  CJWindow::RefreshLayout();
}

void CItemRequirementList::Update(float seconds)
{
  CJWindow::Update(seconds);
  // The phase grows by 3 per second and the sine in DrawRow repeats every 2, so one full pulse
  // takes two thirds of a second.
  m_pulseTime += kPulseRate * seconds;
}

bool CItemRequirementList::IsHeldByTeam(int definition) const
{
  const COrvaneSaveData* state = FindMissionState(nullptr, nullptr);
  // With no mission state or no team the item counts as missing; both null tests must come before
  // the dereferences.
  return state != nullptr && m_selection.team != nullptr && DoesTeamHoldItem(*state, *m_selection.team, definition);
}

void CItemRequirementList::Draw(CFrameInterface* target)
{
  CJWindow::Draw(target);
  if (target == nullptr || (m_items.empty() && !m_style.shownWhenEmpty)) {
    return;
  }
  if (m_titleFont != nullptr) {
    m_titleFont->DrawString(target, GetWidth() / 2, 0, Translate(m_style.title), kCentred);
  }
  int y = HeightOf(m_titleFont) + kTitleGap;
  for (int row = 0; row < static_cast<int>(m_items.size()); ++row) {
    DrawRow(target, row, y);
    y += RowHeight();
  }
  if (m_items.empty() && GetFont() != nullptr) {
    GetFont()->DrawString(target, 0, y, Translate("NONE"));
  }
}

void CItemRequirementList::DrawRow(CFrameInterface* target, int row, int y)
{
  const int item = m_items[row];
  const bool held = IsHeldByTeam(item);
  CFont* font = held ? GetFont() : m_missingFont;
  // The sine swings this between -16 and 16, so the lit colour channel below stays between 48 and
  // 80.
  const int pulse = static_cast<int>(16.0f * std::sin(std::numbers::pi_v<float> * m_pulseTime));
  const CColor colour = held ? CColor(0, 0, 64 + pulse, 255) : CColor(64 + pulse, 0, 0, 255);
  const COrvaneSaveData* state = FindMissionState(nullptr, nullptr);
  const int focused = m_selection.focusedMember != nullptr ? *m_selection.focusedMember : -1;
  // The bar depends on the focused member, its colour on the whole team. It is filled before the
  // text, which would otherwise be painted over.
  if (state != nullptr && focused != -1 && DoesMemberHoldItem(*state, focused, item)) {
    target->FillRect(CRect(0, y, GetWidth(), y + RowHeight()), &colour);
  }
  if (font == nullptr) {
    return;
  }
  CBlitter* blitter = font->GetFontBlitter();
  // The alpha belongs to the font's blitter, which other rows use too, so it is saved here and put
  // back after the two strings.
  const float savedAlpha = blitter != nullptr ? blitter->GetAlpha() : 1.0f;
  if (blitter != nullptr && row != m_hoveredRow) {
    blitter->SetAlpha(kUnhoveredAlpha);
  }
  font->DrawString(target, 0, y, Translate(PrintableName(item)));
  font->DrawString(target, GetWidth(), y, Translate(held ? m_style.heldText : m_style.missingText), kRightJustified);
  if (blitter != nullptr) {
    blitter->SetAlpha(savedAlpha);
  }
}

bool CItemRequirementList::IsInside(SUiPoint screenPoint) const
{
  const CRect& area = GetClippedRect();
  // Right and bottom edges are exclusive, so a point on the border of two adjoining windows
  // belongs to one of them.
  return screenPoint.x >= area.left && screenPoint.x < area.right && screenPoint.y >= area.top &&
         screenPoint.y < area.bottom;
}

int CItemRequirementList::RowAt(SUiPoint screenPoint) const
{
  const int fontHeight = HeightOf(GetFont());
  const int y = screenPoint.y - GetScreenY() - (fontHeight + kTitleGap);
  // The negative test must come before the division, which rounds towards zero: -5 / 13 is 0 and
  // would pick the first row. The height test turns away a list without a usable font.
  if (y < 0 || fontHeight <= 0) {
    return -1;
  }
  const int row = y / RowHeight();
  // The gap between rows belongs to no row. With a font 12 high, rows are 13 apart: y = 30 gives
  // row 2 at offset 4, a hit, while y = 25 gives row 1 at offset 12, a miss.
  const bool onText = y - row * RowHeight() < fontHeight;
  return onText && row < static_cast<int>(m_items.size()) ? row : -1;
}

bool CItemRequirementList::MouseDown(int button, SUiPoint point)
{
  if (button != kLeftButton || !IsInside(point)) {
    return false;
  }
  m_pressed = true;
  return true;
}

bool CItemRequirementList::MouseUp(int button, SUiPoint point)
{
  if (button != kLeftButton || !IsInside(point)) {
    return false;
  }
  // The row under the release counts, not the one under the press. A release inside the list is
  // consumed even when it hits no row.
  const int row = m_pressed ? RowAt(point) : -1;
  m_pressed = false;
  if (row != -1) {
    // Calling an empty std::function throws, so the hook is tested first; the beep sounds with or
    // without one.
    if (m_itemCycle) {
      m_itemCycle(m_items[row]);
    }
    GetSoundBank().PlaySound("Interface/Generic Beep.wav");
  }
  return true;
}

bool CItemRequirementList::MouseMove(SUiPoint point, SUiPoint, CSequence*&)
{
  m_hoveredRow = IsInside(point) ? RowAt(point) : -1;
  return m_hoveredRow != -1;
}
