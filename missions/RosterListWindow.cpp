/*
 * Keeps the roster indices that pass the derived window's filter and lays them out as a grid of
 * icons. Rebuild fills the list, the mouse handlers turn screen points into cells and report
 * through the derived window's callbacks, and drawing looks each character up again in the current
 * mission state. Two numberings run side by side: a cell is a position in the list, a member is a
 * roster index. A change in the roster shows in the list only after another Rebuild.
 */
#include "missions/RosterListWindow.h"

#include "core/LocalizedTextTable.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "missions/actions/MissionGame.h"
#include "rules/CharacterLists.h"
#include "ui/WindowResources.h"

namespace
{
constexpr int kRosterListSize = 50;
constexpr int kFieldCaptionGap = 4;
constexpr int kLeftButton = 0;
} // namespace

CRosterListWindow::CRosterListWindow(CJWindow* parent) : CJWindow(parent)
{
  SetSize(kRosterListSize, kRosterListSize);
}

void CRosterListWindow::Rebuild()
{
  m_cells.clear();
  const COrvaneSaveData* state = FindMissionState(nullptr, nullptr);
  const int count = state != nullptr ? state->GetTeam().GetRosterCount() : 0;
  for (int index = 0; index < count; ++index) {
    if (IsMemberListed(index)) {
      m_cells.push_back(index);
    }
  }
  // The selection stays empty while the callback runs, so GetSelectedMember gives -1 there and the
  // callback has to use its argument. Cell 0 is set afterwards and replaces whatever the callback
  // selected itself.
  m_selectedCell = -1;
  if (!m_cells.empty()) {
    OnMemberSelected(m_cells.front());
    m_selectedCell = 0;
  }
}

int CRosterListWindow::GetSelectedMember() const
{
  return m_selectedCell >= 0 && m_selectedCell < GetCellCount() ? m_cells[m_selectedCell] : -1;
}

void CRosterListWindow::SelectMember(int rosterIndex)
{
  m_selectedCell = -1;
  for (int cell = 0; cell < GetCellCount(); ++cell) {
    if (m_cells[cell] == rosterIndex) {
      m_selectedCell = cell;
      return;
    }
  }
}

// Cells fill a row from left to right, then the next row. With origin (10, 20), pitch 60 and 3
// columns, cell 4 is column 1 of row 1 and its corner is (70, 80).
SUiPoint CRosterListWindow::GetCellCorner(int cell) const
{
  const int pitch = Pitch();
  const int columns = Columns();
  const int x0 = m_origin != nullptr ? m_origin->x : 0;
  const int y0 = m_origin != nullptr ? m_origin->y : 0;
  return SUiPoint{x0 + pitch * (cell % columns), y0 + pitch * (cell / columns)};
}

int CRosterListWindow::HitTestCell(SUiPoint point) const
{
  const SUiPoint size = CellSize();
  for (int cell = 0; cell < GetCellCount(); ++cell) {
    const SUiPoint corner = GetCellCorner(cell);
    // The right and bottom edges do not belong to the cell, so cells placed exactly one frame
    // apart share no point.
    if (point.x >= corner.x && point.x < corner.x + size.x && point.y >= corner.y && point.y < corner.y + size.y) {
      return cell;
    }
  }
  return -1;
}

void CRosterListWindow::SetCellFrames(CFrame* cellFrame, CFrame* selectedCellFrame)
{
  m_cellFrame = cellFrame;
  m_selectedCellFrame = selectedCellFrame;
}

// The addresses are kept and read again at each use, so the values behind them must live as long
// as this window draws or handles the mouse.
void CRosterListWindow::SetLayoutReferences(const SIntPair* origin, const std::int32_t* pitch,
                                            const std::int32_t* columns, const SIntPair* namePosition)
{
  m_origin = origin;
  m_pitch = pitch;
  m_columns = columns;
  m_namePosition = namePosition;
}

int CRosterListWindow::Pitch() const
{
  return m_pitch != nullptr ? *m_pitch : 0;
}

int CRosterListWindow::Columns() const
{
  // A grid of no columns would divide by zero: it counts as one column.
  return m_columns != nullptr && *m_columns > 0 ? *m_columns : 1;
}

SUiPoint CRosterListWindow::CellSize() const
{
  return m_cellFrame != nullptr ? SUiPoint{m_cellFrame->GetWidth(), m_cellFrame->GetHeight()} : SUiPoint{};
}

const CTeamMemberInfo* CRosterListWindow::CellCharacter(int rosterIndex)
{
  const COrvaneSaveData* state = FindMissionState(nullptr, nullptr);
  return state != nullptr ? state->GetTeam().GetRosterMember(rosterIndex) : nullptr;
}

bool CRosterListWindow::IsInside(SUiPoint screenPoint) const
{
  const CRect& area = GetClippedRect();
  return screenPoint.x >= area.left && screenPoint.x < area.right && screenPoint.y >= area.top &&
         screenPoint.y < area.bottom;
}

// Mouse points arrive in screen coordinates while the grid is laid out in window coordinates; the
// window's screen position is taken off here.
int CRosterListWindow::CellUnder(SUiPoint screenPoint) const
{
  return HitTestCell(SUiPoint{screenPoint.x - GetScreenX(), screenPoint.y - GetScreenY()});
}

bool CRosterListWindow::MouseMove(SUiPoint point, SUiPoint, CSequence*&)
{
  if (!IsInside(point)) {
    return false;
  }
  const int cell = CellUnder(point);
  const CTeamMemberInfo* character = cell != -1 ? CellCharacter(m_cells[cell]) : nullptr;
  if (character != nullptr) {
    character->GetListName(m_hoverText);
  } else {
    // An empty hover text makes DrawName fall back to the selected character, so a gap between the
    // cells shows that name again.
    m_hoverText = "";
  }
  return cell != -1;
}

bool CRosterListWindow::MouseDown(int button, SUiPoint point)
{
  if (button != kLeftButton || !IsInside(point)) {
    return false;
  }
  // A press on a gap is still handled but stores -1, which MouseUp does not accept as a cell, so
  // it selects nothing.
  m_pressedCell = CellUnder(point);
  m_pressed = true;
  return true;
}

bool CRosterListWindow::MouseUp(int button, SUiPoint point)
{
  if (button != kLeftButton || !IsInside(point)) {
    return false;
  }
  m_pressed = false;
  const int cell = CellUnder(point);
  if (cell != -1 && cell == m_pressedCell) {
    // The callback runs before the selected cell changes, so GetSelectedCell still gives the
    // former one during it. A click on the cell already selected is reported again.
    OnMemberSelected(m_cells[cell]);
    m_selectedCell = cell;
  }
  return true;
}

bool CRosterListWindow::RouteMouseDown(int button, SUiPoint point, bool&)
{
  if (button != kLeftButton || !IsInside(point)) {
    return false;
  }
  const int cell = CellUnder(point);
  if (cell != -1) {
    // This callback takes the cell, unlike OnMemberSelected, which takes the roster index;
    // GetCellMember converts one into the other.
    OnMemberDoubleClicked(cell);
  }
  return true;
}

void CRosterListWindow::Draw(CFrameInterface* target)
{
  CJWindow::Draw(target);
  DrawName(target);
  for (int cell = 0; cell < GetCellCount(); ++cell) {
    DrawCell(target, cell);
  }
  // The caption reads the last cell, so it needs a list that is not empty.
  if (!m_cells.empty()) {
    DrawFieldCaption(target);
  }
}

void CRosterListWindow::DrawName(CFrameInterface* target)
{
  CRefString name = m_hoverText;
  if (name.IsEmpty()) {
    const CTeamMemberInfo* selected = CellCharacter(GetSelectedMember());
    if (selected == nullptr) {
      return;
    }
    selected->GetListName(name);
  }
  const CFont* font = GetFont();
  if (font == nullptr || name.IsEmpty()) {
    return;
  }
  const int x = m_namePosition != nullptr ? m_namePosition->x : 0;
  const int y = m_namePosition != nullptr ? m_namePosition->y : 0;
  // The name is centred on x: a text 60 wide with x at 200 starts at 170.
  font->DrawString(target, x - font->GetTextWidth(name.GetText(), -1) / 2, y, name.GetText());
}

void CRosterListWindow::DrawCell(CFrameInterface* target, int cell)
{
  const CTeamMemberInfo* character = CellCharacter(m_cells[cell]);
  CFrame* icon = character != nullptr ? character->GetHeadIconFrame() : nullptr;
  // An icon whose picture did not load stays in the table as a frame without pixels.
  if (icon == nullptr || icon->GetWidth() <= 0 || icon->GetHeight() <= 0) {
    return;
  }
  CBlitter* blitter = &GetWindowResources().GetInterfaceBlitter();
  const SUiPoint corner = GetCellCorner(cell);
  CFrame* background = cell == m_selectedCell ? m_selectedCellFrame : m_cellFrame;
  if (background != nullptr) {
    target->DrawFrame(background, corner.x, corner.y, blitter);
  } else {
    // Without a frame the icon stands in as its own background, which makes both centring offsets
    // below 0.
    background = icon;
  }
  // The icon is centred on its frame: 32 wide on a frame of 48, it moves 8 to the right of the
  // corner.
  const int x = corner.x + (background->GetWidth() - icon->GetWidth()) / 2;
  const int y = corner.y + (background->GetHeight() - icon->GetHeight()) / 2;
  target->DrawFrame(icon, x, y, blitter);
}

// Names the field of the last listed character; in a list of mixed fields the others do not count.
// The text stands three pitches right of the origin and just above the third row: with origin (0,
// 0), pitch 60 and a font 12 high, at (180, 104).
void CRosterListWindow::DrawFieldCaption(CFrameInterface* target)
{
  const CTeamMemberInfo* character = CellCharacter(m_cells.back());
  const char* field =
      character != nullptr ? GetCharacterEntryName(GetCharacterFieldTable(), character->GetField()) : nullptr;
  const CFont* font = GetFont();
  if (field == nullptr || font == nullptr) {
    return;
  }
  const int pitch = Pitch();
  const int x0 = m_origin != nullptr ? m_origin->x : 0;
  const int y0 = m_origin != nullptr ? m_origin->y : 0;
  font->DrawString(target, x0 + 3 * pitch, y0 + 2 * pitch - font->GetHeight() - kFieldCaptionGap, Translate(field), 2);
}
