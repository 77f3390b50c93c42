#pragma once
// CSortList2D: a layer's spatial index and the owner of its parts. The map is
// cut into square cells of 64 pixels; each cell lists the parts whose full
// bounds meet it, beside those bounds as they were filed, so that a query
// rejects a part far from its rectangle without reading the part. Each part
// caches the range of cells that list it, and where its entries lie in the
// first of them, so that a moved part is found without searching that cell; a
// part whose full bounds change is refiled (Refile), which also brings the
// filed bounds up to date. A
// program-wide visit stamp makes every query return a part once, however many
// cells list it, without a set of seen parts per query.
//
// Flag filter of every query: a part passes when (flags & (required |
// excluded)) == required and, with the any-of test on, (flags & anyOf) != 0.
// The short forms turn the any-of test on exactly when anyOf is non-zero.

#include "core/PersistentObject.h"
#include "core/PtrList.h"
#include "graphics/Rect.h"
#include "kernel/map/PartNameIndex.h"

#include <cstdint>
#include <memory>
#include <vector>

class CClassInfo;
class CLayer;
class CLayerPart;
class CObjectPointerList;
struct SFloatPair;

// Called by QuerySweptCircle for every part within the radius.
using SweptCircleCallback = void (*)(CLayerPart* part, void* context, float squaredDistance);

class CSortList2D : public CPersistentObject
{
  DECLARE_PERSISTENT(CSortList2D)
public:
  static constexpr int kCellShift = 6; // cells of 64 x 64 pixels
  // Sizes whose cell count lies above this are refused: maps are a few
  // thousand pixels wide, and the size comes from the map file.
  static constexpr std::int64_t kMaxCellCount = std::int64_t(1) << 20;

  CSortList2D();
  ~CSortList2D() override;

  // The layer that holds the grid (weak); parts filed here get it.
  CLayer* GetLayer() const { return m_layer; }
  void SetLayer(CLayer* layer) { m_layer = layer; }

  // Builds empty cells for a map of that many pixels (the old cells are
  // dropped; called while the grid is empty). False when the size asks for
  // more than kMaxCellCount cells: the grid then has no cells.
  bool SetSize(std::int32_t width, std::int32_t height);
  bool HasCells() const { return m_cells != nullptr; }
  std::uint32_t GetColumns() const { return m_columns; }
  std::uint32_t GetRows() const { return m_rows; }
  std::int32_t GetLastX() const { return m_lastX; }
  std::int32_t GetLastY() const { return m_lastY; }
  // The parts listed in one cell, in filing order.
  const CTypedPtrList<CLayerPart>& GetCell(std::uint32_t column, std::uint32_t row) const
  {
    return m_cells[m_rowStart[row] + column];
  }

  // Files a part in every cell its full bounds meet; the grid owns it from
  // then on. False (the part untouched, still the caller's) when the grid has
  // no cells.
  bool Add(CLayerPart* part);
  // Takes a part out of the layer; the caller owns it again.
  void Remove(CLayerPart* part);
  void RemoveAndDelete(CLayerPart* part);
  // Takes the part out of every cell of its cached range; it counts as not filed.
  void Unlink(CLayerPart* part);
  // Moves a filed part after its full bounds changed, or stores its new
  // bounds where it stays; parts not filed here are ignored. The others keep
  // their order in every cell.
  void Refile(CLayerPart* part);
  // A pixel rectangle in, the clamped cells (first column, first row, last
  // column, last row) out; an empty range (0, 0, -1, -1) without cells.
  void ClampRectToCells(CRect& rect) const;
  // Whether the part is filed; with checkCell 1 also whether the first cell of
  // its range lists it.
  bool Contains(const CLayerPart* part, int checkCell) const;

  // Deletes every part (every part's AIs first).
  void Clear();
  void ResetProperties() override;

  // The three update passes over the listed parts, then deletes those marked
  // for deletion.
  void UpdateParts(CObjectPointerList& parts, float step);

  // Adds the parts that pass the flag filter and whose full bounds and kind
  // bounds meet the rectangle (all parts that pass without one) to a list
  // that may already hold parts; none is added twice.
  void QueryEx(CObjectPointerList& result, const CRect* rect, int kind, std::uint32_t required, std::uint32_t excluded,
               std::uint32_t anyOf, bool testAnyOf);
  void Query(CObjectPointerList& result, const CRect* rect, int kind, std::uint32_t required, std::uint32_t excluded,
             std::uint32_t anyOf);

  // Parts named so by CompareTrimmedN (case and blanks aside), in the order
  // a walk of the cells (columns outer, rows inner) meets them; found
  // through the grid's name index.
  void FindByNameEx(CObjectPointerList& result, const char* name, std::uint32_t nameLength, std::uint32_t required,
                    std::uint32_t excluded, std::uint32_t anyOf, bool testAnyOf);
  void FindByName(CObjectPointerList& result, const char* name, std::uint32_t required, std::uint32_t excluded,
                  std::uint32_t anyOf);
  // How many parts FindByName would find with these flags, without listing
  // them; the key is CPartNameIndex::KeyOf of the name, so a caller counting
  // over several grids folds the name once.
  std::uint32_t CountByNameKey(const std::string& key, std::uint32_t required, std::uint32_t excluded);
  // Parts whose name has exactly that length and equals it without case.
  void FindByExactNameEx(CObjectPointerList& result, const char* name, std::uint32_t nameLength, std::uint32_t required,
                         std::uint32_t excluded, std::uint32_t anyOf, bool testAnyOf);
  void FindByExactName(CObjectPointerList& result, const char* name, std::uint32_t required, std::uint32_t excluded,
                       std::uint32_t anyOf);
  // Parts of the point's cell named so (without case) whose position is the point.
  void FindByNameAtPoint(CObjectPointerList& result, const char* name, const SFloatPair& point);
  // Parts of exactly that class (not of a subclass).
  void FindByClass(CObjectPointerList& result, const CClassInfo* classInfo, std::uint32_t required,
                   std::uint32_t excluded, std::uint32_t anyOf);
  // Calls back for every part (of the class or a subclass, when one is given)
  // within the radius of the centre, y differences scaled by yScale; with the
  // line-of-sight switch only for parts the layer's line test reaches.
  void QuerySweptCircle(SweptCircleCallback callback, void* context, const SFloatPair& centre,
                        const CLayerPart* skipped, float radius, float yScale, int kind, std::uint32_t required,
                        std::uint32_t excluded, std::uint32_t anyOf, bool lineOfSight, const CClassInfo* classInfo);

  // Every part once, as "Level Part=" and its text object.
  void WriteExtraText(CTextObjectFile& file) override;
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  // Per cell a count and the parts not written before (class name, binary form).
  void WriteExtraBinary(CTextObjectFile& file) override;
  // False on a short stream, a count beyond the bytes left or a part that
  // does not read.
  bool ReadExtraBinary(CTextObjectFile& file) override;
  // Every part's after-load step, once each.
  void AfterLoad() override;

  // Gives every part filed in any grid the stamp 0 (when the stamp wraps).
  static void ResetAllVisitStamps();

private:
  void FreeCells();
  // Where a part goes: the clamped cells of its full bounds (the cell of its
  // position when it has none), and the bounds a rectangle query tests (its
  // full bounds, or a rectangle that meets nothing when it has none).
  struct SFiling {
    CRect cells;
    CRect bounds;
  };
  SFiling FilingOf(CLayerPart* part) const;
  void AppendToCells(CLayerPart* part, const SFiling& filing);
  // Calls visit(cell index, entry) for every cell of the part's cached range
  // that lists it.
  template <class Visit> void VisitListingCells(const CLayerPart* part, const Visit& visit);
  // Writes the part's new bounds beside it in every cell of its range.
  void StoreFiledBounds(const CLayerPart* part, const CRect& filedBounds);
  // Takes entry i out of a cell, its filed parts and its home entries,
  // keeping the order.
  void RemoveFromCell(std::uint32_t cellIndex, std::uint32_t i);
  void RefreshTerrainUnder(CLayerPart* part) const;
  // Takes the part out of the layer and deletes it.
  void DetachAndDelete(CLayerPart* part);
  void QueryRect(CObjectPointerList& result, const CRect& rect, int kind, std::uint32_t required,
                 std::uint32_t excluded, std::uint32_t anyOf, bool testAnyOf);
  void QueryAll(CObjectPointerList& result, std::uint32_t required, std::uint32_t excluded, std::uint32_t anyOf,
                bool testAnyOf);
  // Adds every part (walked columns outer, rows inner) that passes the flag
  // filter and the match; each part is examined once.
  template <class Matches>
  void CollectMatching(CObjectPointerList& result, std::uint32_t required, std::uint32_t excluded, std::uint32_t anyOf,
                       bool testAnyOf, const Matches& matches);
  // Visits every part once, in the order of the written forms.
  template <class Visit> void VisitEachPartOnce(const Visit& visit);
  bool LineOfSightReaches(CLayerPart* part, const SFloatPair& from) const;
  // One cell's count and parts of the binary form.
  bool ReadCellParts(CTextObjectFile& file);
  // Files a part read from a file; deletes it when it cannot be filed.
  void FileReadPart(CLayerPart* part);
  // Takes the part out of its cells without leaving the name index.
  void UnlinkCells(CLayerPart* part);
  // The position at which the walk of the cells first meets a filed part.
  std::uint64_t WalkOrder(const CLayerPart* part);
  // The name index up to date with the names and parts of now.
  void RefreshNameIndex();

  CTypedPtrList<CLayerPart>& CellAt(std::int32_t column, std::int32_t row) { return m_cells[m_rowStart[row] + column]; }
  std::uint32_t CellIndex(std::int32_t column, std::int32_t row) const
  {
    return static_cast<std::uint32_t>(m_rowStart[row] + column);
  }

  std::int32_t m_lastX = -1;
  std::int32_t m_lastY = -1;
  std::uint32_t m_columns = 0;
  std::uint32_t m_rows = 0;
  std::unique_ptr<CTypedPtrList<CLayerPart>[]> m_cells;
  // Per cell, entry for entry, the parts it lists beside their filed bounds:
  // a rectangle query reads one array per cell, in one pass.
  struct SFiledPart {
    CRect bounds;
    CLayerPart* part = nullptr;
  };
  std::unique_ptr<std::vector<SFiledPart>[]> m_filedParts;
  // Per row of cells, the entries of the parts whose filed cells start in
  // the row (their home cell), cell after cell and in each cell's order: past
  // its first row and column a rectangle query reads only these, one run of
  // adjacent entries a row.
  std::unique_ptr<std::vector<SFiledPart>[]> m_homeRows;
  // Per row, columns + 1 offsets: the home entries of cell (column, row) are
  // those of m_homeRows[row] from HomeStarts(row)[column] up to
  // HomeStarts(row)[column + 1].
  std::unique_ptr<std::uint32_t[]> m_homeStarts;
  std::uint32_t* HomeStarts(std::uint32_t row) const { return &m_homeStarts[row * (m_columns + 1)]; }
  // Where the row holds the part's home entry in that cell (the end of the
  // cell's run when nowhere).
  std::uint32_t FindHomeEntry(std::uint32_t column, std::uint32_t row, const CLayerPart* part);
  void AppendHomeEntry(std::uint32_t column, std::uint32_t row, const SFiledPart& entry);
  void EraseHomeEntry(std::uint32_t column, std::uint32_t row, std::uint32_t at);
  // m_rowStart[y] = y * columns: the first cell of row y.
  std::unique_ptr<std::int32_t[]> m_rowStart;
  CLayer* m_layer = nullptr;
  CPartNameIndex m_nameIndex;
  // Every live grid, so that a wrap of the visit stamp reaches all parts.
  CSortList2D* m_previousGrid = nullptr;
  CSortList2D* m_nextGrid = nullptr;
  static CSortList2D* s_firstGrid;
};

// Advances the program-wide visit stamp (after 0xEFFFFFFF comes 1, and every
// filed part's stamp goes back to 0), makes it the list's limit when a list
// is given and answers it.
std::uint32_t NextQueryStamp(CObjectPointerList* list);
// Tests reach the wrap without four billion queries.
void SetQueryStampForTesting(std::uint32_t stamp);
