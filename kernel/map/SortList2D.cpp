#include "kernel/map/SortList2D.h"

#include "kernel/GameContext.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/EngineState.h"
#include "core/FastMath.h"
#include "core/ObjectBinary.h"
#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "core/TempList.h"
#include "core/TextObjectFile.h"
#include "graphics/Polygon2D.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PlasmaTileMap.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

IMPLEMENT_PERSISTENT(CSortList2D, 1.01f, CPersistentObject)
void CSortList2D::DeclareProperties(CPropertyBuilder<CSortList2D>&) {}

CSortList2D* CSortList2D::s_firstGrid = nullptr;

namespace
{
constexpr std::uint32_t kLastStamp = 0xEFFFFFFFu;
constexpr const char* kLevelPartKey = "Level Part";
// Class names have at most 99 characters.
constexpr std::uint32_t kClassNameSize = 100;
// The smallest binary part: class-name length, object tag and signature.
constexpr std::uint32_t kMinBinaryPartBytes = 12;

std::uint32_t g_queryStamp = 0;

const bool kQueryStampResetAdded = AddEngineStateReset([] {
  g_queryStamp = 0;
  CSortList2D::ResetAllVisitStamps();
});

// The category bits of "Player" and "Enemy", which never block a line of
// sight; the layer's game keeps them (none without a game).
std::uint32_t LineOfSightExcludedCategories(const CLayer& layer)
{
  const CGameContext* game = layer.GetGameContext();
  return game ? game->GetPlayerCategoryMask() | game->GetEnemyCategoryMask() : 0;
}

bool PassesFlagFilter(std::uint32_t flags, std::uint32_t required, std::uint32_t excluded, std::uint32_t anyOf,
                      bool testAnyOf)
{
  return (flags & (required | excluded)) == required && (!testAnyOf || (flags & anyOf) != 0);
}

bool RectsMeet(const CRect& a, const CRect& b)
{
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

std::int32_t ClampCoordinate(std::int32_t value, std::int32_t last)
{
  return value < 0 ? 0 : (value > last ? last : value);
}

// The smallest left (or top) of the filed bounds a cell examines: a part
// listed in the cells of its bounds is examined in the cell where its bounds
// start, or, when they start before the query's first column (row), there.
// Cells list a part exactly over the clamped cells of its filed bounds.
std::int32_t FirstOwnedEdge(std::int32_t cell, std::int32_t firstQueriedCell)
{
  return cell == firstQueriedCell ? std::numeric_limits<std::int32_t>::min() : cell << CSortList2D::kCellShift;
}

// Whether a cell examines an entry: its filed bounds meet the rectangle and
// start at or after the cell's owned edges. Every test is evaluated, with no
// branch between them: which entries pass follows no pattern a branch
// predictor could learn.
bool IsExaminedHere(const CRect& filed, const CRect& rect, std::int32_t leftEdge, std::int32_t topEdge)
{
  const bool across = std::max(filed.left, rect.left) < std::min(filed.right, rect.right);
  const bool down = std::max(filed.top, rect.top) < std::min(filed.bottom, rect.bottom);
  return across & down & (filed.left >= leftEdge) & (filed.top >= topEdge);
}

// A float coordinate rounded to the nearest pixel inside [0, last] (no float
// to int conversion out of range).
std::int32_t RoundedCoordinate(float value, std::int32_t last)
{
  if (!(value >= 0.0f)) {
    return 0;
  }
  if (value >= static_cast<float>(last)) {
    return last;
  }
  return static_cast<std::int32_t>(value + 0.5f);
}

SCellRange ToCellRange(const CRect& cells)
{
  return {cells.left, cells.top, cells.right, cells.bottom};
}

// The line of sight ends at the centre of the part's root.
SFloatPair LineTarget(const CLayerPart& part)
{
  SFloatPair centre;
  part.GetCenter(centre);
  return centre;
}

// Where the cell lists the part; the count when it does not.
std::uint32_t IndexOfPartInCell(const CTypedPtrList<CLayerPart>& cell, const CLayerPart* part)
{
  std::uint32_t i = 0;
  while (i < cell.GetCount() && cell.GetAt(i) != part) {
    ++i;
  }
  return i;
}

// Where a list holds the part (the count when it does not), looked for from
// the hint down first: an entry only moves down, as entries before it leave.
template <class IsPart> std::uint32_t FindFromHint(std::uint32_t count, std::uint32_t hint, const IsPart& isPart)
{
  const std::uint32_t start = hint < count ? hint + 1 : count;
  for (std::uint32_t i = start; i-- > 0;) {
    if (isPart(i)) {
      return i;
    }
  }
  for (std::uint32_t i = start; i < count; ++i) {
    if (isPart(i)) {
      return i;
    }
  }
  return count;
}

// The part's entry in the first cell of its range, found from its hint,
// which it then keeps.
std::uint32_t IndexOfPartInFirstCell(const CTypedPtrList<CLayerPart>& cell, const CLayerPart* part)
{
  SGridEntryHint& hint = part->GridEntryHint();
  const std::uint32_t i =
      FindFromHint(cell.GetCount(), hint.cellEntry, [&](std::uint32_t at) { return cell.GetAt(at) == part; });
  if (i < cell.GetCount()) {
    hint.cellEntry = i;
  }
  return i;
}

// The flag filter, then (for another kind than the full bounds, which the
// cell's filed bounds have answered) that kind's bounds.
bool MeetsQuery(CLayerPart& part, const CRect& rect, int kind, std::uint32_t required, std::uint32_t excluded,
                std::uint32_t anyOf, bool testAnyOf)
{
  if (!PassesFlagFilter(part.GetFlags(), required, excluded, anyOf, testAnyOf)) {
    return false;
  }
  CRect bounds;
  return kind == ShapeKindFullBounds || (part.GetBounds(bounds, kind, 0) && RectsMeet(bounds, rect));
}

std::uint32_t BytesLeft(CTextObjectFile& file)
{
  const std::int32_t size = file.GetSize();
  const std::int32_t position = file.Tell();
  return (position >= 0 && size > position) ? static_cast<std::uint32_t>(size - position) : 0;
}
} // namespace

std::uint32_t NextQueryStamp(CObjectPointerList* list)
{
  ++g_queryStamp;
  if (g_queryStamp > kLastStamp) {
    // Parts still carry the large stamps of earlier queries; without a reset
    // they would count as visited until the counter passed them again.
    g_queryStamp = 1;
    CSortList2D::ResetAllVisitStamps();
  }
  if (list) {
    list->SetLimit(g_queryStamp);
  }
  return g_queryStamp;
}

void SetQueryStampForTesting(std::uint32_t stamp)
{
  g_queryStamp = stamp;
}

void CSortList2D::ResetAllVisitStamps()
{
  for (CSortList2D* grid = s_firstGrid; grid; grid = grid->m_nextGrid) {
    const std::uint32_t cellCount = grid->m_columns * grid->m_rows;
    for (std::uint32_t c = 0; grid->m_cells && c < cellCount; ++c) {
      for (CLayerPart* part : grid->m_cells[c]) {
        part->SetVisitStamp(0);
      }
    }
  }
}

CSortList2D::CSortList2D()
{
  m_nextGrid = s_firstGrid;
  if (s_firstGrid) {
    s_firstGrid->m_previousGrid = this;
  }
  s_firstGrid = this;
}

CSortList2D::~CSortList2D()
{
  Clear();
  FreeCells();
  if (m_previousGrid) {
    m_previousGrid->m_nextGrid = m_nextGrid;
  } else {
    s_firstGrid = m_nextGrid;
  }
  if (m_nextGrid) {
    m_nextGrid->m_previousGrid = m_previousGrid;
  }
}

void CSortList2D::FreeCells()
{
  m_nameIndex.Forget();
  m_cells.reset();
  m_filedParts.reset();
  m_homeRows.reset();
  m_homeStarts.reset();
  m_rowStart.reset();
  m_columns = 0;
  m_rows = 0;
  m_lastX = -1;
  m_lastY = -1;
}

bool CSortList2D::SetSize(std::int32_t width, std::int32_t height)
{
  FreeCells();
  const std::int64_t cellSize = std::int64_t(1) << kCellShift;
  const std::int64_t columns = width > 0 ? (width + cellSize - 1) / cellSize : 0;
  const std::int64_t rows = height > 0 ? (height + cellSize - 1) / cellSize : 0;
  if (columns * rows > kMaxCellCount) {
    return false;
  }
  if (columns == 0 || rows == 0) {
    return true;
  }
  m_columns = static_cast<std::uint32_t>(columns);
  m_rows = static_cast<std::uint32_t>(rows);
  m_lastX = static_cast<std::int32_t>(columns * cellSize - 1);
  m_lastY = static_cast<std::int32_t>(rows * cellSize - 1);
  m_cells = std::make_unique<CTypedPtrList<CLayerPart>[]>(m_columns * m_rows);
  m_filedParts = std::make_unique<std::vector<SFiledPart>[]>(m_columns * m_rows);
  m_homeRows = std::make_unique<std::vector<SFiledPart>[]>(m_rows);
  m_homeStarts = std::make_unique<std::uint32_t[]>(std::size_t(m_columns + 1) * m_rows); // zeroed: no entries
  m_rowStart = std::make_unique<std::int32_t[]>(std::max<std::uint32_t>(m_rows, 2));
  for (std::uint32_t row = 0; row < m_rows; ++row) {
    m_rowStart[row] = static_cast<std::int32_t>(row * m_columns);
  }
  return true;
}

void CSortList2D::ClampRectToCells(CRect& rect) const
{
  if (!HasCells()) {
    rect = {0, 0, -1, -1};
    return;
  }
  rect = {ClampCoordinate(rect.left, m_lastX) >> kCellShift, ClampCoordinate(rect.top, m_lastY) >> kCellShift,
          ClampCoordinate(rect.right, m_lastX) >> kCellShift, ClampCoordinate(rect.bottom, m_lastY) >> kCellShift};
}

CSortList2D::SFiling CSortList2D::FilingOf(CLayerPart* part) const
{
  SFiling filing;
  CRect& cells = filing.cells;
  const bool hasBounds = part->GetBounds(cells, ShapeKindFullBounds, 0);
  // Without bounds the part meets no rectangle: an empty one is filed.
  filing.bounds = hasBounds ? cells : CRect{0, 0, 0, 0};
  if (!hasBounds || cells.right < cells.left || cells.bottom < cells.top) {
    // A part without bounds (its model has no images) would lie in no cell,
    // where neither a query nor the grid's clearing reaches it again: it is
    // filed at its position instead.
    SFloatPair position;
    part->GetWorldPosition(position);
    const std::int32_t x = RoundedCoordinate(position.x, m_lastX);
    const std::int32_t y = RoundedCoordinate(position.y, m_lastY);
    cells = {x, y, x, y};
  }
  ClampRectToCells(cells);
  return filing;
}

void CSortList2D::AppendToCells(CLayerPart* part, const SFiling& filing)
{
  for (std::int32_t row = filing.cells.top; row <= filing.cells.bottom; ++row) {
    for (std::int32_t column = filing.cells.left; column <= filing.cells.right; ++column) {
      CellAt(column, row).Add(part);
      m_filedParts[CellIndex(column, row)].push_back({filing.bounds, part});
    }
  }
  const auto column = static_cast<std::uint32_t>(filing.cells.left);
  const auto row = static_cast<std::uint32_t>(filing.cells.top);
  AppendHomeEntry(column, row, {filing.bounds, part});
  // Last in both lists of its first cell: a refile finds it there.
  const std::uint32_t* starts = HomeStarts(row);
  part->GridEntryHint() = {m_cells[CellIndex(filing.cells.left, filing.cells.top)].GetCount() - 1,
                           starts[column + 1] - starts[column] - 1};
}

void CSortList2D::AppendHomeEntry(std::uint32_t column, std::uint32_t row, const SFiledPart& entry)
{
  std::uint32_t* starts = HomeStarts(row);
  m_homeRows[row].insert(m_homeRows[row].begin() + starts[column + 1], entry);
  for (std::uint32_t c = column + 1; c <= m_columns; ++c) {
    ++starts[c];
  }
}

void CSortList2D::EraseHomeEntry(std::uint32_t column, std::uint32_t row, std::uint32_t at)
{
  std::uint32_t* starts = HomeStarts(row);
  m_homeRows[row].erase(m_homeRows[row].begin() + at);
  for (std::uint32_t c = column + 1; c <= m_columns; ++c) {
    --starts[c];
  }
}

std::uint32_t CSortList2D::FindHomeEntry(std::uint32_t column, std::uint32_t row, const CLayerPart* part)
{
  // The hint counts from the start of the cell's run: entries of other cells
  // of the row move the run, not the part's place in it.
  const std::vector<SFiledPart>& home = m_homeRows[row];
  const std::uint32_t start = HomeStarts(row)[column];
  const std::uint32_t count = HomeStarts(row)[column + 1] - start;
  SGridEntryHint& hint = part->GridEntryHint();
  const std::uint32_t i =
      FindFromHint(count, hint.homeEntry, [&](std::uint32_t at) { return home[start + at].part == part; });
  if (i < count) {
    hint.homeEntry = i;
  }
  return start + i;
}

template <class Visit> void CSortList2D::VisitListingCells(const CLayerPart* part, const Visit& visit)
{
  // The range is the part's own copy: only cells that exist are visited, and
  // a part this grid does not list is found in none.
  const SCellRange& range = part->GetCellRange();
  const std::int32_t lastColumn = std::min<std::int64_t>(range.lastColumn, std::int64_t(m_columns) - 1);
  const std::int32_t lastRow = std::min<std::int64_t>(range.lastRow, std::int64_t(m_rows) - 1);
  for (std::int32_t row = std::max(range.firstRow, 0); row <= lastRow; ++row) {
    for (std::int32_t column = std::max(range.firstColumn, 0); column <= lastColumn; ++column) {
      // A moved part is found at once in the first cell of its range.
      const bool first = row == range.firstRow && column == range.firstColumn;
      const std::uint32_t i =
          first ? IndexOfPartInFirstCell(CellAt(column, row), part) : IndexOfPartInCell(CellAt(column, row), part);
      if (i < CellAt(column, row).GetCount()) {
        visit(CellIndex(column, row), i);
      }
    }
  }
}

void CSortList2D::StoreFiledBounds(const CLayerPart* part, const CRect& filedBounds)
{
  VisitListingCells(part,
                    [&](std::uint32_t cellIndex, std::uint32_t i) { m_filedParts[cellIndex][i].bounds = filedBounds; });
  const SCellRange& range = part->GetCellRange();
  if (range.firstColumn >= 0 && range.firstRow >= 0 && std::uint32_t(range.firstColumn) < m_columns &&
      std::uint32_t(range.firstRow) < m_rows) {
    const auto column = static_cast<std::uint32_t>(range.firstColumn);
    const auto row = static_cast<std::uint32_t>(range.firstRow);
    const std::uint32_t entry = FindHomeEntry(column, row, part);
    if (entry < HomeStarts(row)[column + 1]) {
      m_homeRows[row][entry].bounds = filedBounds;
    }
  }
}

void CSortList2D::RemoveFromCell(std::uint32_t cellIndex, std::uint32_t i)
{
  m_cells[cellIndex].RemoveAt(i);
  std::vector<SFiledPart>& filed = m_filedParts[cellIndex];
  const CLayerPart* part = filed[i].part;
  filed.erase(filed.begin() + i);
  const std::uint32_t column = cellIndex % m_columns;
  const std::uint32_t row = cellIndex / m_columns;
  const std::uint32_t entry = FindHomeEntry(column, row, part);
  if (entry < HomeStarts(row)[column + 1]) {
    EraseHomeEntry(column, row, entry);
  }
}

void CSortList2D::RefreshTerrainUnder(CLayerPart* part) const
{
  constexpr std::uint32_t kStillAndShown = LayerPartActive | LayerPartStationary | LayerPartVisible;
  if ((part->GetFlags() & kStillAndShown) != kStillAndShown || !m_layer || !m_layer->GetTerrain()) {
    return;
  }
  CRect bounds;
  if (part->GetBounds(bounds, ShapeKindAppearance, 0)) {
    m_layer->GetTerrain()->InvalidateRect(bounds);
  }
}

bool CSortList2D::Add(CLayerPart* part)
{
  if (!HasCells()) {
    return false;
  }
  part->SetLayer(m_layer);
  part->SetVisitStamp(0);
  RefreshTerrainUnder(part);
  const SFiling filing = FilingOf(part);
  AppendToCells(part, filing);
  part->SetCellRange(ToCellRange(filing.cells));
  m_nameIndex.Add(part);
  part->OnAddedToLayer();
  return true;
}

void CSortList2D::Remove(CLayerPart* part)
{
  part->OnRemovedFromLayer();
  Unlink(part);
  part->SetLayer(nullptr);
}

void CSortList2D::RemoveAndDelete(CLayerPart* part)
{
  Remove(part);
  delete part;
}

void CSortList2D::Unlink(CLayerPart* part)
{
  m_nameIndex.Remove(part);
  UnlinkCells(part);
}

void CSortList2D::UnlinkCells(CLayerPart* part)
{
  VisitListingCells(part, [this](std::uint32_t cellIndex, std::uint32_t i) { RemoveFromCell(cellIndex, i); });
  part->SetCellRange(SCellRange{});
}

void CSortList2D::Refile(CLayerPart* part)
{
  const SFiling filing = FilingOf(part);
  if (ToCellRange(filing.cells) == part->GetCellRange()) {
    StoreFiledBounds(part, filing.bounds);
    return;
  }
  if (!Contains(part, 1)) {
    return;
  }
  UnlinkCells(part);
  AppendToCells(part, filing);
  part->SetCellRange(ToCellRange(filing.cells));
}

bool CSortList2D::Contains(const CLayerPart* part, int checkCell) const
{
  const SCellRange& range = part->GetCellRange();
  if (range.firstColumn == SCellRange::kNotFiled) {
    return false;
  }
  if (checkCell != 1) {
    return true;
  }
  if (range.firstColumn < 0 || range.firstRow < 0 || std::uint32_t(range.firstColumn) >= m_columns ||
      std::uint32_t(range.firstRow) >= m_rows) {
    return false;
  }
  const CTypedPtrList<CLayerPart>& cell = GetCell(std::uint32_t(range.firstColumn), std::uint32_t(range.firstRow));
  return IndexOfPartInFirstCell(cell, part) < cell.GetCount();
}

void CSortList2D::DetachAndDelete(CLayerPart* part)
{
  part->OnRemovedFromLayer();
  Unlink(part);
  part->SetLayer(nullptr);
  delete part;
}

void CSortList2D::Clear()
{
  // Every part goes: the name index is dropped whole rather than part by
  // part, and built again at the next search.
  m_nameIndex.Forget();
  // Every AI goes before any part, so that no AI touches a part already gone.
  for (std::uint32_t column = 0; column < m_columns; ++column) {
    for (std::uint32_t row = 0; row < m_rows; ++row) {
      CTypedPtrList<CLayerPart>& cell = CellAt(column, row);
      for (std::uint32_t i = cell.GetCount(); i-- > 0;) {
        cell.GetAt(i)->DeleteAllAIs();
      }
    }
  }
  for (std::uint32_t column = 0; column < m_columns; ++column) {
    for (std::uint32_t row = 0; row < m_rows; ++row) {
      CTypedPtrList<CLayerPart>& cell = CellAt(column, row);
      while (!cell.IsEmpty()) {
        const std::uint32_t count = cell.GetCount();
        CLayerPart* part = cell.GetAt(count - 1);
        part->OnRemovedFromLayer();
        Unlink(part);
        // A part whose cached range missed this cell must still leave it.
        if (cell.GetCount() == count && cell.GetAt(count - 1) == part) {
          RemoveFromCell(CellIndex(column, row), count - 1);
        }
        part->SetLayer(nullptr);
        delete part;
      }
    }
  }
}

void CSortList2D::ResetProperties()
{
  Clear();
  CPersistentObject::ResetProperties();
}

void CSortList2D::UpdateParts(CObjectPointerList& parts, float step)
{
  const std::uint32_t count = parts.GetCount();
  const auto partAt = [&parts](std::uint32_t i) { return parts.GetPartAs<CLayerPart>(i); };
  const auto unmarked = [](const CLayerPart* part) { return !(part->GetFlags() & LayerPartMarkedForDeletion); };
  for (std::uint32_t i = 0; i < count; ++i) {
    if (unmarked(partAt(i))) {
      partAt(i)->PreUpdate(step);
    }
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    if (unmarked(partAt(i))) {
      partAt(i)->MidUpdate(step);
    }
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    if (unmarked(partAt(i))) {
      partAt(i)->Update(step);
    }
  }
  for (std::uint32_t i = count; i-- > 0;) {
    if (!unmarked(partAt(i))) {
      DetachAndDelete(partAt(i));
    }
  }
}

void CSortList2D::QueryEx(CObjectPointerList& result, const CRect* rect, int kind, std::uint32_t required,
                          std::uint32_t excluded, std::uint32_t anyOf, bool testAnyOf)
{
  if (rect) {
    QueryRect(result, *rect, kind, required, excluded, anyOf, testAnyOf);
  } else {
    QueryAll(result, required, excluded, anyOf, testAnyOf);
  }
}

void CSortList2D::QueryRect(CObjectPointerList& result, const CRect& rect, int kind, std::uint32_t required,
                            std::uint32_t excluded, std::uint32_t anyOf, bool testAnyOf)
{
  const std::uint32_t stamp = NextQueryStamp(&result);
  if (rect.Width() == 0 || rect.Height() == 0) {
    return;
  }
  CRect cells = rect;
  ClampRectToCells(cells);
  const auto examine = [&](const SFiledPart* entry, const SFiledPart* end, std::int32_t leftEdge,
                           std::int32_t topEdge) {
    for (; entry != end; ++entry) {
      // The filed bounds first: they reject most parts without reading them.
      if (!IsExaminedHere(entry->bounds, rect, leftEdge, topEdge)) {
        continue;
      }
      // Parts the list already held carry its stamp.
      CLayerPart* part = entry->part;
      if (part->GetVisitStamp() >= stamp) {
        continue;
      }
      part->SetVisitStamp(stamp);
      if (MeetsQuery(*part, rect, kind, required, excluded, anyOf, testAnyOf)) {
        result.Add(part);
      }
    }
  };
  // A part listed in several cells is examined only in the first of them the
  // walk meets: where its filed bounds start, or in the query's first row or
  // column. So past both only the parts whose filed cells start in a cell can
  // be examined there: the query reads every entry of the cells of its first
  // row and column, and of each other row the one run of home entries of its
  // other cells, whose filed bounds start inside their cells.
  constexpr std::int32_t kAnyEdge = std::numeric_limits<std::int32_t>::min();
  for (std::int32_t row = cells.top; row <= cells.bottom; ++row) {
    const std::int32_t topEdge = FirstOwnedEdge(row, cells.top);
    const std::int32_t lastWholeColumn = row == cells.top ? cells.right : cells.left;
    for (std::int32_t column = cells.left; column <= lastWholeColumn; ++column) {
      const std::vector<SFiledPart>& filed = m_filedParts[CellIndex(column, row)];
      examine(filed.data(), filed.data() + filed.size(), FirstOwnedEdge(column, cells.left), topEdge);
    }
    if (row != cells.top && cells.right > cells.left) {
      const std::uint32_t* starts = HomeStarts(static_cast<std::uint32_t>(row));
      const SFiledPart* home = m_homeRows[row].data();
      examine(home + starts[cells.left + 1], home + starts[cells.right + 1], kAnyEdge, kAnyEdge);
    }
  }
}

void CSortList2D::QueryAll(CObjectPointerList& result, std::uint32_t required, std::uint32_t excluded,
                           std::uint32_t anyOf, bool testAnyOf)
{
  NextQueryStamp(&result);
  for (std::uint32_t row = 0; row < m_rows; ++row) {
    for (std::uint32_t column = 0; column < m_columns; ++column) {
      const std::uint32_t stamp = NextQueryStamp(&result);
      const CTypedPtrList<CLayerPart>& cell = CellAt(column, row);
      const std::uint32_t count = cell.GetCount();
      for (std::uint32_t i = 0; i < count; ++i) {
        CLayerPart* part = cell.GetAt(i);
        if (part->GetVisitStamp() >= stamp) {
          continue;
        }
        if (PassesFlagFilter(part->GetFlags(), required, excluded, anyOf, testAnyOf)) {
          result.Add(part);
        }
        part->SetVisitStamp(stamp);
      }
    }
  }
}

void CSortList2D::Query(CObjectPointerList& result, const CRect* rect, int kind, std::uint32_t required,
                        std::uint32_t excluded, std::uint32_t anyOf)
{
  result.Reset();
  if (HasCells()) {
    QueryEx(result, rect, kind, required, excluded, anyOf, anyOf != 0);
  }
}

template <class Matches>
void CSortList2D::CollectMatching(CObjectPointerList& result, std::uint32_t required, std::uint32_t excluded,
                                  std::uint32_t anyOf, bool testAnyOf, const Matches& matches)
{
  const std::uint32_t stamp = NextQueryStamp(&result);
  for (std::uint32_t column = 0; column < m_columns; ++column) {
    for (std::uint32_t row = 0; row < m_rows; ++row) {
      const CTypedPtrList<CLayerPart>& cell = CellAt(column, row);
      for (std::uint32_t i = 0; i < cell.GetCount(); ++i) {
        CLayerPart* part = cell.GetAt(i);
        if (part->GetVisitStamp() >= stamp) {
          continue;
        }
        if (PassesFlagFilter(part->GetFlags(), required, excluded, anyOf, testAnyOf) && matches(*part)) {
          result.AddIfBelowLimit(part);
        }
        part->SetVisitStamp(stamp);
      }
    }
  }
}

void CSortList2D::FindByNameEx(CObjectPointerList& result, const char* name, std::uint32_t nameLength,
                               std::uint32_t required, std::uint32_t excluded, std::uint32_t anyOf, bool testAnyOf)
{
  if (!name || CompareTrimmedN(name, "", nameLength, 0) == 0) {
    return;
  }
  RefreshNameIndex(); // before the query's stamp: a rebuild visits every part
  const std::uint32_t stamp = NextQueryStamp(&result);
  const std::vector<CLayerPart*>* named = m_nameIndex.Find(CPartNameIndex::KeyOf(name, nameLength));
  if (named == nullptr) {
    return;
  }
  std::vector<std::pair<std::uint64_t, CLayerPart*>> found;
  for (CLayerPart* part : *named) {
    if (part->GetVisitStamp() < stamp && PassesFlagFilter(part->GetFlags(), required, excluded, anyOf, testAnyOf)) {
      found.emplace_back(WalkOrder(part), part);
    }
  }
  std::sort(found.begin(), found.end());
  for (const auto& [order, part] : found) {
    result.AddIfBelowLimit(part);
  }
}

std::uint64_t CSortList2D::WalkOrder(const CLayerPart* part)
{
  const SCellRange& range = part->GetCellRange();
  const CTypedPtrList<CLayerPart>& cell = CellAt(range.firstColumn, range.firstRow);
  const std::uint32_t position = IndexOfPartInFirstCell(cell, part);
  const std::uint64_t cellIndex =
      static_cast<std::uint64_t>(range.firstColumn) * m_rows + static_cast<std::uint64_t>(range.firstRow);
  return (cellIndex << 32) | position;
}

void CSortList2D::RefreshNameIndex()
{
  if (!m_nameIndex.IsStale()) {
    return;
  }
  m_nameIndex.BeginRebuild();
  VisitEachPartOnce([this](CLayerPart& part) { m_nameIndex.Add(&part); });
}

void CSortList2D::FindByName(CObjectPointerList& result, const char* name, std::uint32_t required,
                             std::uint32_t excluded, std::uint32_t anyOf)
{
  result.Reset();
  const auto length = static_cast<std::uint32_t>(name ? std::strlen(name) : 0);
  FindByNameEx(result, name, length, required, excluded, anyOf, anyOf != 0);
}

std::uint32_t CSortList2D::CountByNameKey(const std::string& key, std::uint32_t required, std::uint32_t excluded)
{
  RefreshNameIndex();
  const std::vector<CLayerPart*>* named = m_nameIndex.Find(key);
  if (named == nullptr) {
    return 0;
  }
  std::uint32_t count = 0;
  for (const CLayerPart* part : *named) {
    count += PassesFlagFilter(part->GetFlags(), required, excluded, 0, false) ? 1 : 0;
  }
  return count;
}

void CSortList2D::FindByExactNameEx(CObjectPointerList& result, const char* name, std::uint32_t nameLength,
                                    std::uint32_t required, std::uint32_t excluded, std::uint32_t anyOf, bool testAnyOf)
{
  if (!name || nameLength == 0) {
    return;
  }
  CollectMatching(result, required, excluded, anyOf, testAnyOf, [&](const CLayerPart& part) {
    const char* partName = part.GetName();
    return partName && std::strlen(partName) == nameLength && CompareNoCaseN(partName, name, nameLength) == 0;
  });
}

void CSortList2D::FindByExactName(CObjectPointerList& result, const char* name, std::uint32_t required,
                                  std::uint32_t excluded, std::uint32_t anyOf)
{
  result.Reset();
  const auto length = static_cast<std::uint32_t>(name ? std::strlen(name) : 0);
  FindByExactNameEx(result, name, length, required, excluded, anyOf, anyOf != 0);
}

void CSortList2D::FindByNameAtPoint(CObjectPointerList& result, const char* name, const SFloatPair& point)
{
  result.Reset();
  if (!HasCells() || !name) {
    return;
  }
  const std::int32_t column = RoundedCoordinate(point.x, m_lastX) >> kCellShift;
  const std::int32_t row = RoundedCoordinate(point.y, m_lastY) >> kCellShift;
  const CTypedPtrList<CLayerPart>& cell = CellAt(column, row);
  for (std::uint32_t i = 0; i < cell.GetCount(); ++i) {
    CLayerPart* part = cell.GetAt(i);
    if (!part->GetName() || CompareNoCase(part->GetName(), name) != 0) {
      continue;
    }
    SFloatPair position;
    part->GetPosition(position);
    if (position.x == point.x && position.y == point.y) {
      result.Add(part);
    }
  }
}

void CSortList2D::FindByClass(CObjectPointerList& result, const CClassInfo* classInfo, std::uint32_t required,
                              std::uint32_t excluded, std::uint32_t anyOf)
{
  result.Reset();
  CollectMatching(result, required, excluded, anyOf, anyOf != 0,
                  [classInfo](const CLayerPart& part) { return part.GetClassInfo() == classInfo; });
}

void CSortList2D::QuerySweptCircle(SweptCircleCallback callback, void* context, const SFloatPair& centre,
                                   const CLayerPart* skipped, float radius, float yScale, int kind,
                                   std::uint32_t required, std::uint32_t excluded, std::uint32_t anyOf,
                                   bool lineOfSight, const CClassInfo* classInfo)
{
  if (!HasCells()) {
    return;
  }
  const CRect rect(FloorToInt(centre.x - radius), FloorToInt(centre.y - radius * yScale), CeilToInt(centre.x + radius),
                   CeilToInt(centre.y + radius * yScale));
  CTempList parts;
  BorrowTempList(parts);
  Query(*parts, &rect, kind, required, excluded, anyOf);
  // The query is finished before the first call back, so callbacks may query.
  for (std::uint32_t i = 0; i < parts->GetCount(); ++i) {
    CLayerPart* part = parts->GetPartAs<CLayerPart>(i);
    if ((classInfo && !part->IsKindOf(classInfo)) || part == skipped) {
      continue;
    }
    const float squaredDistance = part->DistanceSquaredTo(centre, yScale);
    if (squaredDistance > radius * radius) {
      continue;
    }
    if (lineOfSight && !LineOfSightReaches(part, centre)) {
      continue;
    }
    callback(part, context, squaredDistance);
  }
}

bool CSortList2D::LineOfSightReaches(CLayerPart* part, const SFloatPair& from) const
{
  CLayerSaveData* record = m_layer ? m_layer->GetSaveData() : nullptr;
  if (!record) {
    return true;
  }
  // The target must not block the line to itself.
  const bool wasExcluded = (part->GetFlags() & LayerPartTemporarilyExcluded) != 0;
  if (!wasExcluded) {
    part->SetFlags(LayerPartTemporarilyExcluded);
  }
  CSegment2D segment(from, LineTarget(*part), 0, false);
  CLayerPart* hitPart = nullptr;
  const bool blocked =
      record->TraceLine(from, segment, nullptr, &hitPart, 0, LineOfSightExcludedCategories(*m_layer), nullptr, nullptr);
  if (!wasExcluded) {
    part->ClearFlags(LayerPartTemporarilyExcluded);
  }
  return !blocked;
}

template <class Visit> void CSortList2D::VisitEachPartOnce(const Visit& visit)
{
  const std::uint32_t stamp = NextQueryStamp(nullptr);
  for (std::uint32_t column = 0; column < m_columns; ++column) {
    for (std::uint32_t row = 0; row < m_rows; ++row) {
      CTypedPtrList<CLayerPart>& cell = CellAt(column, row);
      // Counted afresh each time round: a visit may file more parts.
      for (std::uint32_t i = 0; i < cell.GetCount(); ++i) {
        CLayerPart* part = cell.GetAt(i);
        if (part->GetVisitStamp() < stamp) {
          part->SetVisitStamp(stamp);
          visit(*part);
        }
      }
    }
  }
}

void CSortList2D::WriteExtraText(CTextObjectFile& file)
{
  VisitEachPartOnce([&file](CLayerPart& part) {
    file.WriteText(kLevelPartKey);
    file.WriteText("=");
    WriteObjectText(&part, file);
  });
}

void CSortList2D::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (CompareTrimmed(key, kLevelPartKey) != 0) {
    CPersistentObject::ReadUnknownKey(key, value, file);
    return;
  }
  CPersistentObject* object = CClassRegistry::Get().CreateObject(value);
  if (object == nullptr) {
    SkipObjectBlock(file); // a damaged map inside a content load, which fails
    return;
  }
  object->LoadFromText(file);
  if (!object->IsKindOf(CLayerPart::GetStaticClassInfo())) {
    delete object; // only layer parts lie on a map
    return;
  }
  FileReadPart(static_cast<CLayerPart*>(object));
}

void CSortList2D::FileReadPart(CLayerPart* part)
{
  // A part read without full bounds (an entity whose model is missing, a
  // part cut short) would lie in no cell, where nothing reaches it again.
  CRect bounds;
  if (!part->GetBounds(bounds, ShapeKindFullBounds, 0) || bounds.right < bounds.left || bounds.bottom < bounds.top) {
    delete part;
    return;
  }
  // Without a layer (a grid read on its own) the grid files the part itself.
  const bool filed = m_layer ? m_layer->AddPart(part) : Add(part);
  if (!filed) {
    delete part;
  }
}

void CSortList2D::WriteExtraBinary(CTextObjectFile& file)
{
  const std::uint32_t stamp = NextQueryStamp(nullptr);
  for (std::uint32_t column = 0; column < m_columns; ++column) {
    for (std::uint32_t row = 0; row < m_rows; ++row) {
      const CTypedPtrList<CLayerPart>& cell = CellAt(column, row);
      std::int32_t unwritten = 0;
      for (CLayerPart* part : cell) {
        unwritten += part->GetVisitStamp() < stamp ? 1 : 0;
      }
      file.WriteInt32(unwritten);
      for (std::uint32_t i = 0; i < cell.GetCount(); ++i) {
        CLayerPart* part = cell.GetAt(i);
        if (part->GetVisitStamp() < stamp) {
          part->SetVisitStamp(stamp);
          file.WriteCountedString(part->GetClassInfo()->GetClassName());
          WriteObjectBinary(part, file);
        }
      }
    }
  }
}

bool CSortList2D::ReadExtraBinary(CTextObjectFile& file)
{
  for (std::uint32_t column = 0; column < m_columns; ++column) {
    for (std::uint32_t row = 0; row < m_rows; ++row) {
      if (!ReadCellParts(file)) {
        return false;
      }
    }
  }
  return true;
}

bool CSortList2D::ReadCellParts(CTextObjectFile& file)
{
  std::int32_t count = 0;
  if (!file.ReadInt32(count) || count < 0 ||
      std::uint64_t(count) * kMinBinaryPartBytes > std::uint64_t(BytesLeft(file))) {
    return false;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    char className[kClassNameSize];
    if (!file.ReadCountedString(className, sizeof className)) {
      return false;
    }
    CPersistentObject* object = CClassRegistry::Get().CreateObject(className);
    if (object == nullptr || !object->IsKindOf(CLayerPart::GetStaticClassInfo()) || !ReadObjectBinary(object, file)) {
      delete object;
      return false;
    }
    Add(static_cast<CLayerPart*>(object));
  }
  return true;
}

void CSortList2D::AfterLoad()
{
  VisitEachPartOnce([](CLayerPart& part) { part.AfterLoad(); });
}
