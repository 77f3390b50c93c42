#pragma once
// CRosterListWindow: the head icons of a set of roster characters in a grid.
// The character under the mouse is named above the grid, a click (press and
// release on the same cell) selects one and a double click reports its
// cell. Which characters it shows (the filter), what selecting and
// double-clicking do, and where the grid stands are the derived window's:
// the layout is read through addresses of the derived window's own values,
// so that a change of those values shows at the next draw.

#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "ui/JWindow.h"

#include <cstdint>
#include <vector>

class CTeamMemberInfo;

class CRosterListWindow : public CJWindow
{
public:
  // A 50 x 50 window without cells, selection or layout.
  explicit CRosterListWindow(CJWindow* parent);

  // Lists every roster index the filter accepts, in roster order; the first
  // becomes the selected cell and is reported as selected. Without a cell
  // nothing is reported and no cell is selected.
  void Rebuild();
  // The roster index of the selected cell, -1 when none.
  int GetSelectedMember() const;
  // Selects the first cell holding the roster index (none when no cell
  // holds it) without reporting it.
  void SelectMember(int rosterIndex);
  // The cell whose icon rectangle holds the point (window coordinates), the
  // first one where they overlap; -1 when none.
  int HitTestCell(SUiPoint point) const;
  // The top-left corner of the cell (window coordinates).
  SUiPoint GetCellCorner(int cell) const;

  int GetCellCount() const { return static_cast<int>(m_cells.size()); }
  int GetCellMember(int cell) const { return m_cells[cell]; }
  int GetSelectedCell() const { return m_selectedCell; }
  const CRefString& GetHoverText() const { return m_hoverText; }

  // Frames drawn behind each icon (the selected cell's behind the selected
  // one); not owned.
  void SetCellFrames(CFrame* cellFrame, CFrame* selectedCellFrame);
  // Addresses of the derived window's layout values; null leaves the
  // default (origin (0, 0), pitch 0, one column, name at (0, 0)).
  void SetLayoutReferences(const SIntPair* origin, const std::int32_t* pitch, const std::int32_t* columns,
                           const SIntPair* namePosition);

  void Draw(CFrameInterface* target) override;
  // Only the left button; points outside the window are not handled.
  bool RouteMouseDown(int button, SUiPoint point, bool& captured) override;
  bool MouseDown(int button, SUiPoint point) override;
  bool MouseUp(int button, SUiPoint point) override;
  bool MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor) override;

protected:
  // The cell's position in the list.
  virtual void OnMemberDoubleClicked(int cell) = 0;
  virtual void OnMemberSelected(int rosterIndex) = 0;
  // Whether the character belongs in this window.
  virtual bool IsMemberListed(int rosterIndex) = 0;

private:
  // The character of the cell in the running game's roster; null when the
  // roster no longer holds it.
  static const CTeamMemberInfo* CellCharacter(int rosterIndex);
  bool IsInside(SUiPoint screenPoint) const;
  int CellUnder(SUiPoint screenPoint) const;
  int Pitch() const;
  int Columns() const;
  // The size of a cell's rectangle for hit tests: the cell frame's.
  SUiPoint CellSize() const;
  void DrawName(CFrameInterface* target);
  void DrawCell(CFrameInterface* target, int cell);
  void DrawFieldCaption(CFrameInterface* target);

  CRefString m_hoverText;
  std::vector<int> m_cells;
  int m_selectedCell = -1;
  bool m_pressed = false;
  int m_pressedCell = -1;
  CFrame* m_cellFrame = nullptr;
  CFrame* m_selectedCellFrame = nullptr;
  const SIntPair* m_origin = nullptr;
  const std::int32_t* m_pitch = nullptr;
  const std::int32_t* m_columns = nullptr;
  const SIntPair* m_namePosition = nullptr;
};
