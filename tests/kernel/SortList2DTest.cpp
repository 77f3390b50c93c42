/*
 * Tests CSortList2D, a grid of 64-pixel cells that lists a part in each cell its bounds reach and
 * owns the parts filed in it. Parts go in through FileIn, are moved by the test and then refiled,
 * and queries gather them into a CObjectPointerList, each once, in the order of a walk over the
 * cells. Two slow models, a walk of the cells and a scan of all parts, check the queries after
 * random moves. State shared between tests is the static event log of CGridTestPart and the global
 * query stamp, so tests that depend on them set them first.
 */
#include "kit/kernel/SortList2DTestPart.h"

#include "core/ClassInfo.h"
#include "core/FastMath.h"
#include "core/ObjectPointerList.h"
#include "kernel/AIBase.h"
#include "kernel/Layer.h"
#include "kernel/map/ConeQuery.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/map/SortList2D.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t kShown = LayerPartActive | LayerPartVisible;
// Spare bits for the flag filter tests. They must differ from the active and visible bits, or the
// expected lists there would no longer hold.
constexpr std::uint32_t kCategoryA = 0x1;
constexpr std::uint32_t kCategoryB = 0x2;

// Keeps the order of the list, since many tests check the order in which a query found its parts.
// A part without a name gives an empty string.
std::vector<std::string> NamesIn(const CObjectPointerList& list)
{
  std::vector<std::string> names;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    const char* name = list.GetPartAs<CLayerPart>(i)->GetName();
    names.emplace_back(name ? name : "");
  }
  return names;
}

// Takes its argument by value, so the caller's list stays as it was. Used where only the set of
// names matters and not the order.
std::vector<std::string> Sorted(std::vector<std::string> names)
{
  std::sort(names.begin(), names.end());
  return names;
}

// Gives the names in the order the cell lists them, which is the order of filing. Unlike NamesIn
// it needs a name on each part, as a string can't be built from null.
std::vector<std::string> NamesInCell(const CSortList2D& grid, std::uint32_t column, std::uint32_t row)
{
  std::vector<std::string> names;
  for (CLayerPart* part : grid.GetCell(column, row)) {
    names.emplace_back(part->GetName());
  }
  return names;
}

std::vector<std::string> EventsNamed(const char* event)
{
  std::vector<std::string> names;
  // The trailing blank makes the match a whole word: "delete " takes "delete wide" but not
  // "ai-delete wide", and what follows it is the part's name.
  const std::string prefix = std::string(event) + " ";
  for (const std::string& entry : CGridTestPart::Events()) {
    if (entry.compare(0, prefix.size(), prefix) == 0) {
      names.push_back(entry.substr(prefix.size()));
    }
  }
  return names;
}

// How many cells of the grid list the part.
int CellsListing(const CSortList2D& grid, const CLayerPart* part)
{
  int listed = 0;
  for (std::uint32_t column = 0; column < grid.GetColumns(); ++column) {
    for (std::uint32_t row = 0; row < grid.GetRows(); ++row) {
      for (CLayerPart* entry : grid.GetCell(column, row)) {
        // Counts entries, so a part listed twice in one cell would raise the sum above the number
        // of cells it covers.
        listed += entry == part ? 1 : 0;
      }
    }
  }
  return listed;
}

CGridTestPart* FileIn(CSortList2D& grid, const char* name, float x, float y, std::int32_t width, std::int32_t height,
                      std::uint32_t flags = kShown)
{
  auto* part = new CGridTestPart(name, x, y, width, height);
  // The flags go on before Add, because filing looks at them to decide whether the terrain has to
  // be refreshed.
  part->SetFlagWord(flags);
  EXPECT_TRUE(grid.Add(part));
  // The grid owns the part from here on. The pointer is good until the part is deleted with the
  // grid, by Clear or by RemoveAndDelete, or handed back by Remove.
  return part;
}

// A 640 x 480 map (10 x 8 cells) on a layer with a terrain and a record.
class SortList2DTest : public testing::Test
{
protected:
  void SetUp() override
  {
    // The log is static and outlives each test, so entries of the test before would otherwise be
    // counted here.
    CGridTestPart::Events().clear();
    // 480 / 64 is 7.5, so the last row is only half covered by the map: there are 8 rows and the
    // grid reaches down to pixel 511.
    ASSERT_TRUE(m_grid.SetSize(640, 480));
    m_layer.SetGrid(&m_grid);
    m_layer.SetTerrain(&m_terrain);
    m_layer.SetSaveData(&m_record);
  }

  CGridTestPart* File(const char* name, float x, float y, std::int32_t width, std::int32_t height,
                      std::uint32_t flags = kShown)
  {
    return FileIn(m_grid, name, x, y, width, height, flags);
  }

  std::vector<std::string> QueryNames(const CRect& rect, int kind = ShapeKindFullBounds, std::uint32_t required = 0,
                                      std::uint32_t excluded = 0, std::uint32_t anyOf = 0)
  {
    // A fresh list for each call, so no part is left out for having been found by an earlier
    // query.
    CObjectPointerList result;
    m_grid.Query(result, &rect, kind, required, excluded, anyOf);
    return NamesIn(result);
  }

  CPlasmaTileMap m_terrain;
  CLayerSaveData m_record;
  CLayer m_layer;
  CSortList2D m_grid; // last, so its parts go while the layer still stands
};

TEST(SortList2DSizeTest, CellsCoverTheMapInWholeCells)
{
  struct SCase {
    std::int32_t width, height;
    bool accepted;
    std::uint32_t columns, rows;
    std::int32_t lastX, lastY;
  };
  // Sides are rounded up to whole cells: 4097 / 64 gives 65 columns, whose last pixel is 65 * 64 -
  // 1 = 4159. 65536 / 64 = 1024 columns is the most accepted, and 65600 would need 1025. A zero or
  // negative side is accepted but leaves no cells, with -1 as the last pixel.
  const SCase cases[] = {
      {640, 480, true, 10, 8, 639, 511},
      {4097, 4097, true, 65, 65, 4159, 4159},
      {64, 64, true, 1, 1, 63, 63},
      {65, 1, true, 2, 1, 127, 63},
      {0, 100, true, 0, 0, -1, -1},
      {-5, 100, true, 0, 0, -1, -1},
      {65536, 65536, true, 1024, 1024, 65535, 65535},
      {65600, 65536, false, 0, 0, -1, -1}, // one column too many
      {0x7FFFFFFF, 0x7FFFFFFF, false, 0, 0, -1, -1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    CSortList2D grid;
    EXPECT_EQ(grid.SetSize(c.width, c.height), c.accepted);
    EXPECT_EQ(grid.GetColumns(), c.columns);
    EXPECT_EQ(grid.GetRows(), c.rows);
    EXPECT_EQ(grid.GetLastX(), c.lastX);
    EXPECT_EQ(grid.GetLastY(), c.lastY);
    EXPECT_EQ(grid.HasCells(), c.columns != 0);
  }
}

TEST(SortList2DSizeTest, AGridWithoutCellsFilesNothingAndFindsNothing)
{
  CSortList2D grid;
  CGridTestPart part("lone", 10, 10, 5, 5);
  // The part may stand on the stack only because Add refuses it: a part that is filed belongs to
  // the grid, which deletes it.
  EXPECT_FALSE(grid.Add(&part));
  EXPECT_EQ(part.GetCellRange(), SCellRange{});
  CObjectPointerList result;
  const CRect everywhere(-1000, -1000, 1000, 1000);
  grid.Query(result, &everywhere, ShapeKindFullBounds, 0, 0, 0);
  grid.Query(result, nullptr, ShapeKindFullBounds, 0, 0, 0);
  grid.FindByNameAtPoint(result, "lone", {10, 10});
  EXPECT_EQ(result.GetCount(), 0u);
  CRect cells(0, 0, 100, 100);
  // The right and bottom of -1 lie before the left and top of 0, so a loop over the clamped range
  // runs zero times.
  grid.ClampRectToCells(cells);
  EXPECT_EQ(cells, CRect(0, 0, -1, -1));
}

TEST_F(SortList2DTest, ClampsPixelsToCellsUsingTheRightAndBottomAsTheyAre)
{
  struct SCase {
    CRect pixels, cells;
  };
  // Pixels are divided by 64 and then clamped. A right of 64 gives column 1 although it is
  // exclusive, while 63 stays in column 0; 600 and 500 give column 9 and row 7. A rectangle wholly
  // off the map ends in a border cell and not in an empty range, so the bounds of the parts still
  // have to be compared.
  const SCase cases[] = {
      {{0, 0, 64, 64}, {0, 0, 1, 1}},           {{0, 0, 63, 63}, {0, 0, 0, 0}},
      {{-500, -500, 10, 10}, {0, 0, 0, 0}},     {{600, 500, 9000, 9000}, {9, 7, 9, 7}},
      {{9000, 9000, 9100, 9100}, {9, 7, 9, 7}},
  };
  for (const SCase& c : cases) {
    CRect rect = c.pixels;
    m_grid.ClampRectToCells(rect);
    EXPECT_EQ(rect, c.cells);
  }
}

TEST_F(SortList2DTest, FilingListsThePartInEveryCellOfItsBoundsAndReturnsItOnce)
{
  CGridTestPart* part = File("wide", 70, 10, 150, 100); // columns 1..3, rows 0..1
  // The part spans 70 to 220 across and 10 to 110 down, so 70 / 64 = 1 to 220 / 64 = 3 and rows 0
  // to 1: three columns by two rows.
  EXPECT_EQ(CellsListing(m_grid, part), 6);
  EXPECT_EQ(part->GetCellRange(), (SCellRange{1, 0, 3, 1}));
  EXPECT_EQ(part->GetLayer(), &m_layer);
  // NextQueryStamp skips 0 when it wraps, so a newly filed part can't look as if a query had
  // already found it.
  EXPECT_EQ(part->GetVisitStamp(), 0u);
  EXPECT_EQ(EventsNamed("added"), std::vector<std::string>{"wide"});
  EXPECT_TRUE(m_grid.Contains(part, 1));
  EXPECT_EQ(QueryNames({0, 0, 640, 480}), std::vector<std::string>{"wide"});

  CObjectPointerList all;
  // A null rectangle asks for the whole grid. This way of searching has to return a part from six
  // cells once, too.
  m_grid.Query(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
  EXPECT_EQ(NamesIn(all), std::vector<std::string>{"wide"});
}

TEST_F(SortList2DTest, AQueryIntoAFilledListAddsOnlyPartsNotYetInIt)
{
  File("left", 10, 10, 100, 10);
  File("right", 200, 10, 10, 10);
  CObjectPointerList result;
  const CRect leftSide(0, 0, 150, 100);
  m_grid.Query(result, &leftSide, ShapeKindFullBounds, 0, 0, 0);
  ASSERT_EQ(NamesIn(result), std::vector<std::string>{"left"});
  const CRect everything(0, 0, 640, 480);
  // The list still holds "left", and the wider rectangle meets it again. It has to stay in first
  // place and must not be added a second time.
  m_grid.QueryEx(result, &everything, ShapeKindFullBounds, 0, 0, 0, false);
  EXPECT_EQ(NamesIn(result), (std::vector<std::string>{"left", "right"}));
  m_grid.QueryEx(result, nullptr, ShapeKindFullBounds, 0, 0, 0, false);
  EXPECT_EQ(NamesIn(result), (std::vector<std::string>{"left", "right"}));
}

// A part listed in several cells comes where the walk of the queried cells
// (rows outer) first meets it: its top row and left column inside the query.
TEST_F(SortList2DTest, PartsComeInTheOrderTheWalkFirstMeetsThem)
{
  File("tall", 200, 10, 30, 190); // column 3, rows 0..3
  File("small", 130, 10, 10, 10); // column 2, row 0
  File("wide", 10, 70, 240, 10);  // columns 0..3, row 1
  // The query starts in column 1 of row 0. It meets "small" in column 2 and "tall" in column 3,
  // and "wide" only in row 1, because its row 0 is empty.
  EXPECT_EQ(QueryNames({70, 0, 640, 480}), (std::vector<std::string>{"small", "tall", "wide"}));
  // A top of 65 skips row 0, so the walk begins in row 1, where "wide" is met in column 1 before
  // "tall" in column 3.
  EXPECT_EQ(QueryNames({70, 65, 640, 480}), (std::vector<std::string>{"wide", "tall"}));
  // Both first met in cell (3, 1): in the order they were filed there.
  EXPECT_EQ(QueryNames({200, 70, 640, 480}), (std::vector<std::string>{"tall", "wide"}));
}

// Parts listed in many cells come out where the walk of the cells first
// meets them: among the parts of that cell, in the order they were filed
// there (sweeps break ties and tell touches in this order).
TEST_F(SortList2DTest, WidePartsComeWhereTheWalkFirstMeetsThemAmongTheOthers)
{
  File("before", 200, 140, 10, 10);                         // cell (3, 2)
  CGridTestPart* banner = File("banner", 10, 130, 600, 20); // columns 0..9, row 2
  File("after", 210, 140, 10, 10);                          // cell (3, 2)
  File("pillar", 220, 10, 20, 460);                         // column 3, rows 0..7
  File("top", 230, 135, 5, 5);                              // cell (3, 2)
  File("field", 100, 100, 300, 300);                        // columns 1..6, rows 1..6
  const CRect around(200, 130, 260, 160);                   // cells (3, 2) and (4, 2)
  EXPECT_EQ(QueryNames(around), (std::vector<std::string>{"before", "banner", "after", "pillar", "top", "field"}));
  // From the top left: the pillar is met in row 0, the field in (1, 1), the
  // banner in (0, 2).
  EXPECT_EQ(QueryNames({0, 0, 640, 480}),
            (std::vector<std::string>{"pillar", "field", "banner", "before", "after", "top"}));
  // Moved across a cell border, the banner is filed again, last in its cells.
  banner->MoveTo(10, 125); // rows 1..2
  // The banner covered 130 to 150, all in row 2; now it covers 125 to 145, which adds row 1. The
  // changed range has it taken out of its old cells and listed again at the end of the new ones.
  m_grid.Refile(banner);
  EXPECT_EQ(QueryNames(around), (std::vector<std::string>{"before", "after", "pillar", "top", "field", "banner"}));
}

// The order a walk of the cells gives (rows outer, columns inner): each part
// once, in the first cell that lists it where its bounds meet the rectangle.
std::vector<std::string> WalkOfTheCells(const CSortList2D& grid, const CRect& rect)
{
  std::vector<std::string> names;
  std::vector<const CLayerPart*> seen;
  // A copy, because clamping overwrites pixels with cell indexes and the pixel rectangle is still
  // needed for the comparison.
  CRect cells = rect;
  grid.ClampRectToCells(cells);
  for (std::int32_t row = cells.top; row <= cells.bottom; ++row) {
    for (std::int32_t column = cells.left; column <= cells.right; ++column) {
      for (CLayerPart* part : grid.GetCell(std::uint32_t(column), std::uint32_t(row))) {
        CRect bounds;
        part->GetBounds(bounds, ShapeKindFullBounds, 0);
        // Two ranges meet if the larger start lies below the smaller end. Sides that only touch
        // fail, as does a part of zero width: at 150 it would need 150 < 150.
        const bool meets = std::max(bounds.left, rect.left) < std::min(bounds.right, rect.right) &&
                           std::max(bounds.top, rect.top) < std::min(bounds.bottom, rect.bottom);
        // The list of seen parts does by plain search what the grid does with stamps, so an error
        // in the stamps can't hide in both.
        if (meets && std::find(seen.begin(), seen.end(), part) == seen.end()) {
          seen.push_back(part);
          names.emplace_back(part->GetName());
        }
      }
    }
  }
  return names;
}

TEST_F(SortList2DTest, PartsOfEverySizeComeInTheOrderOfTheWalkOfTheCells)
{
  // The fixed seed repeats the same moves on each run of a build, so a failing round can be found
  // again.
  std::mt19937 random(91);
  std::uniform_real_distribution<float> place(-40.0f, 660.0f);
  std::uniform_int_distribution<std::int32_t> small(1, 90);
  std::uniform_int_distribution<std::int32_t> large(200, 700);
  std::vector<CGridTestPart*> parts;
  for (int i = 0; i < 80; ++i) {
    // Every fourth part is 200 to 700 wide and, of these, every second one is 1 to 90 high. The
    // others are 1 to 90 wide and 50 to 175 high, so long bars, blocks and pillars share cells.
    const bool wide = i % 4 == 0;
    parts.push_back(File(("part " + std::to_string(i)).c_str(), place(random), place(random),
                         wide ? large(random) : small(random), wide && i % 8 == 0 ? small(random) : large(random) / 4));
  }
  for (int round = 0; round < 60; ++round) {
    for (int i = 0; i < 8; ++i) {
      CGridTestPart* part = parts[random() % parts.size()];
      // A step of 150 pixels surely crosses a cell border; a step of 5 often stays inside the same
      // cells, where Refile must keep the part's place in the lists.
      const float step = round % 3 == 0 ? 150.0f : 5.0f;
      // The remainder is unsigned, and subtracting the float 1.0f turns it into -1, 0 or 1; an
      // integer 1 would wrap around at 0.
      part->MoveTo(part->m_x + step * (random() % 3 - 1.0f), part->m_y + step * (random() % 3 - 1.0f));
      if (round % 4 == 0) {
        // The size changes without a word to the grid, so Refile has to work from the bounds as
        // they are now, even if the position stayed the same.
        part->m_width = random() % 2 ? large(random) : small(random); // wide parts turn narrow and back
      }
      m_grid.Refile(part);
    }
    if (round % 10 == 9) {
      // One goes and comes back: last in every cell it is filed in.
      CGridTestPart* part = parts[random() % parts.size()];
      // Between these two calls the test owns the part. Filing it again makes the grid the owner
      // and puts it last in its cells.
      m_grid.Remove(part);
      ASSERT_TRUE(m_grid.Add(part));
    }
    const std::int32_t left = static_cast<std::int32_t>(place(random));
    const std::int32_t top = static_cast<std::int32_t>(place(random));
    // The added 1 keeps the rectangle from being empty: it is 1 to 400 wide and 1 to 300 high.
    const CRect rect(left, top, left + 1 + large(random) % 400, top + 1 + large(random) % 300);
    EXPECT_EQ(QueryNames(rect), WalkOfTheCells(m_grid, rect)) << "round " << round;
  }
}

// A part listed in several cells is examined in one of them only: the first
// the walk meets. Queries starting in each of its cells, before it, and parts
// reaching past the map's edges or ending on a cell border (listed in a cell
// they do not reach) still find each part once, in the walk's order.
TEST_F(SortList2DTest, APartListedInSeveralCellsIsFoundOnceWhereverTheQueryStarts)
{
  File("big", 60, 60, 140, 140);     // columns and rows 0..3
  File("edge", 64, 64, 64, 64);      // listed in columns and rows 1..2, ending where 2 starts
  File("outside", -30, -30, 50, 50); // the top left cell, starting off the map
  File("past", 600, 440, 80, 80);    // column 9, rows 6..7, ending off the map
  struct SCase {
    CRect rect;
    std::vector<std::string> found;
  };
  // Trace of the first case: cell (0, 0) lists "big" and then "outside", in the order of filing;
  // "edge" is met in cell (1, 1) and "past" in row 6. Later cases start in other cells of "big",
  // so the one cell it is examined in depends on the query.
  const SCase cases[] = {
      {{0, 0, 640, 480}, {"big", "outside", "edge", "past"}},
      {{130, 130, 140, 140}, {"big"}},         // in cell (2, 2), which lists the edge it misses
      {{127, 127, 129, 129}, {"big", "edge"}}, // cells (1, 1) to (2, 2)
      {{-100, -100, -10, -10}, {"outside"}},
      {{650, 470, 700, 500}, {"past"}},      // beyond the bottom right corner
      {{10, 140, 70, 150}, {"big"}},         // from the left of the big part, in row 2
      {{100, 10, 110, 70}, {"big", "edge"}}, // the big part in row 0, the edge in row 1
      {{190, 190, 300, 300}, {"big"}},       // its last cell only
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(QueryNames(c.rect), c.found) << c.rect.left << ", " << c.rect.top;
    // The model is held against the lists written by hand as well, which shows that it may be
    // relied on in the random test.
    EXPECT_EQ(QueryNames(c.rect), WalkOfTheCells(m_grid, c.rect)) << c.rect.left << ", " << c.rect.top;
  }
}

TEST_F(SortList2DTest, EmptyAndOutsideRectanglesMeetOnlyWhatTheyReallyMeet)
{
  File("corner", 600, 450, 40, 30); // the bottom right cell
  File("spill", 630, 100, 100, 20); // reaches past the right edge
  File("middle", 300, 200, 10, 10);
  EXPECT_TRUE(QueryNames({300, 200, 300, 300}).empty()); // width 0
  EXPECT_TRUE(QueryNames({300, 200, 400, 200}).empty()); // height 0
  // Far outside: clamped to the border cells, whose parts do not reach it.
  EXPECT_TRUE(QueryNames({5000, 5000, 6000, 6000}).empty());
  EXPECT_TRUE(QueryNames({-900, -900, -800, -800}).empty());
  // Outside the map but within a part's bounds.
  EXPECT_EQ(QueryNames({700, 100, 800, 110}), std::vector<std::string>{"spill"});
  // Right and bottom are exclusive.
  EXPECT_TRUE(QueryNames({310, 210, 320, 220}).empty());
  // The part covers the pixels 300 to 309 across and 200 to 209 down, so this rectangle shares
  // just its last pixel.
  EXPECT_EQ(QueryNames({309, 209, 320, 220}), std::vector<std::string>{"middle"});
}

TEST_F(SortList2DTest, FlagFilterTakesRequiredExcludedAndAnyOfBits)
{
  File("a", 10, 10, 5, 5, kShown | kCategoryA);
  File("b", 20, 10, 5, 5, kShown | kCategoryB);
  File("ab", 30, 10, 5, 5, kShown | kCategoryA | kCategoryB);
  File("none", 40, 10, 5, 5, LayerPartVisible);
  struct SCase {
    std::uint32_t required, excluded, anyOf;
    std::vector<std::string> expected;
  };
  // An any-of value of 0 asks for nothing. In the case that finds only "b", "none" fails the
  // required active bit, and "a" and "ab" carry the excluded bit although they would pass the
  // any-of test.
  const SCase cases[] = {
      {0, 0, 0, {"a", "ab", "b", "none"}},
      {LayerPartActive, 0, 0, {"a", "ab", "b"}},
      {kCategoryA, kCategoryB, 0, {"a"}},
      {0, 0, kCategoryA | kCategoryB, {"a", "ab", "b"}},
      {LayerPartActive, kCategoryA, kCategoryA | kCategoryB, {"b"}},
      {0, LayerPartActive, 0, {"none"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.required << " " << c.excluded << " " << c.anyOf);
    EXPECT_EQ(Sorted(QueryNames({0, 0, 640, 480}, ShapeKindFullBounds, c.required, c.excluded, c.anyOf)), c.expected);
    CObjectPointerList all;
    // The whole-grid search has to apply the same three masks as the search by rectangle.
    m_grid.Query(all, nullptr, ShapeKindFullBounds, c.required, c.excluded, c.anyOf);
    EXPECT_EQ(Sorted(NamesIn(all)), c.expected);
  }
  // The any-of test off: any-of bits are ignored.
  CObjectPointerList result;
  const CRect everything(0, 0, 640, 480);
  m_grid.QueryEx(result, &everything, ShapeKindFullBounds, 0, 0, kCategoryA, false);
  EXPECT_EQ(result.GetCount(), 4u);
}

TEST_F(SortList2DTest, AShapeKindBelowTheFullBoundsMustMeetTheRectangleToo)
{
  CGridTestPart* part = File("hollow", 100, 100, 40, 40);
  part->m_innerMargin = 10; // kinds 0 to 4: 110..130
  EXPECT_EQ(QueryNames({100, 100, 105, 105}, ShapeKindFullBounds), std::vector<std::string>{"hollow"});
  // The rectangle lies inside the full bounds, 100 to 140, but ends at 105, before the inner shape
  // begins at 110.
  EXPECT_TRUE(QueryNames({100, 100, 105, 105}, ShapeKindShape).empty());
  EXPECT_EQ(QueryNames({125, 125, 126, 126}, ShapeKindShape), std::vector<std::string>{"hollow"});
}

TEST_F(SortList2DTest, RefilingMovesOnlyAcrossCellBordersAndKeepsTheOthersOrder)
{
  File("first", 70, 10, 5, 5);
  CGridTestPart* mover = File("mover", 80, 10, 5, 5);
  File("last", 90, 10, 5, 5);
  File("there", 140, 10, 5, 5);
  CGridTestPart::Events().clear();

  mover->MoveTo(100, 20); // same cell
  m_grid.Refile(mover);
  // The cell range is unchanged, so the part isn't taken out and put back: it keeps its place
  // between the others, which queries show as their order.
  EXPECT_EQ(NamesInCell(m_grid, 1, 0), (std::vector<std::string>{"first", "mover", "last"}));

  mover->MoveTo(150, 20); // into column 2
  m_grid.Refile(mover);
  EXPECT_EQ(NamesInCell(m_grid, 1, 0), (std::vector<std::string>{"first", "last"}));
  // In a new cell the part goes to the end, behind those already there. The cell it left closes up
  // without reordering.
  EXPECT_EQ(NamesInCell(m_grid, 2, 0), (std::vector<std::string>{"there", "mover"}));
  EXPECT_EQ(mover->GetCellRange(), (SCellRange{2, 0, 2, 0}));
  // Refiling is not a removal and a new filing, so the part gets none of the notices that Add and
  // Remove log.
  EXPECT_TRUE(CGridTestPart::Events().empty()); // neither added nor removed

  // A part that is not filed here stays unfiled.
  CGridTestPart stray("stray", 10, 10, 5, 5);
  // The stray lives on the stack. Had Refile listed it, the grid would try to delete it at the end
  // of the test.
  m_grid.Refile(&stray);
  EXPECT_FALSE(m_grid.Contains(&stray, 0));
  EXPECT_EQ(stray.GetCellRange(), SCellRange{});
  // Nor does a part whose first cell does not list it.
  stray.SetCellRange({0, 0, 0, 0});
  stray.MoveTo(300, 300);
  m_grid.Refile(&stray);
  // The second argument makes the difference: with 0 the range the stray carries is enough, with 1
  // a cell must really list it.
  EXPECT_TRUE(m_grid.Contains(&stray, 0));
  EXPECT_FALSE(m_grid.Contains(&stray, 1));
  EXPECT_EQ(stray.GetCellRange(), (SCellRange{0, 0, 0, 0}));
}

TEST_F(SortList2DTest, ARectangleFindsThePartsWhoseBoundsReallyMeetIt)
{
  // The rectangle 100..200 x 100..160 against parts around and on its edges
  // (right and bottom exclusive on both sides).
  struct SEdgeCase {
    const char* name;
    float x, y;
    std::int32_t width, height;
    bool found;
  };
  // Traced on x: a part at 90 ends at 100, and 100 < 100 fails, while one at 91 ends at 101 and
  // shares a pixel column. The bottom edge 160 lies in row 2, so the part at (130, 170) is in a
  // visited cell and is refused only by its bounds.
  const SEdgeCase cases[] = {
      {"inside", 120, 120, 10, 10, true},
      {"touches the left edge", 90, 120, 10, 10, false},
      {"one pixel over the left edge", 91, 120, 10, 10, true},
      {"touches the right edge", 200, 120, 10, 10, false},
      {"one pixel over the right edge", 199, 120, 10, 10, true},
      {"touches the top edge", 150, 90, 10, 10, false},
      {"touches the bottom edge", 150, 160, 10, 10, false},
      {"one pixel over the bottom edge", 150, 159, 10, 10, true},
      {"diagonally off the corner", 195, 155, 10, 10, true},
      {"past the corner", 200, 160, 10, 10, false},
      {"covers it whole", 60, 60, 200, 200, true},
      {"in a cell of the walk, outside", 130, 170, 10, 10, false},
      {"zero width", 150, 120, 0, 10, false},
  };
  std::vector<std::string> expected;
  for (const SEdgeCase& edge : cases) {
    File(edge.name, edge.x, edge.y, edge.width, edge.height);
    if (edge.found) {
      expected.emplace_back(edge.name);
    }
  }
  EXPECT_EQ(Sorted(QueryNames({100, 100, 200, 160})), Sorted(expected));
}

TEST_F(SortList2DTest, APartRefiledInsideItsCellsIsFoundWhereItIsNow)
{
  CGridTestPart* mover = File("mover", 70, 10, 5, 5);
  CGridTestPart* wide = File("wide", 70, 70, 100, 40); // columns 1..2, row 1
  mover->MoveTo(110, 40);                              // the same cell
  // The range stays column 1, row 0, so no cell list changes. A query must still compare the new
  // bounds, which is why Refile is called after a move inside a cell as well.
  m_grid.Refile(mover);
  wide->MoveTo(80, 80); // the same cells
  m_grid.Refile(wide);
  EXPECT_EQ(mover->GetCellRange(), (SCellRange{1, 0, 1, 0}));
  EXPECT_EQ(wide->GetCellRange(), (SCellRange{1, 1, 2, 1}));
  EXPECT_TRUE(QueryNames({70, 10, 75, 15}).empty());
  EXPECT_EQ(QueryNames({110, 40, 111, 41}), std::vector<std::string>{"mover"});
  // The part now starts at (80, 80), which the exclusive right and bottom of 80 only touch. Its
  // old bounds from 70 would have been found here.
  EXPECT_TRUE(QueryNames({70, 70, 80, 80}).empty());
  // Seen from either cell of its range.
  EXPECT_EQ(QueryNames({175, 115, 180, 118}), std::vector<std::string>{"wide"});
  EXPECT_EQ(QueryNames({80, 80, 81, 81}), std::vector<std::string>{"wide"});
}

TEST_F(SortList2DTest, QueriesAfterRandomMovesFindWhatAScanOfEveryPartFinds)
{
  std::mt19937 random(55);
  std::uniform_real_distribution<float> place(-20.0f, 660.0f);
  // A side of 0 is possible for parts and rectangles alike. Such a shape meets nothing, so the
  // query and the scan both leave it out.
  std::uniform_int_distribution<std::int32_t> side(0, 90);
  std::vector<CGridTestPart*> parts;
  for (int i = 0; i < 60; ++i) {
    parts.push_back(
        File(("part " + std::to_string(i)).c_str(), place(random), place(random), side(random), side(random)));
  }
  for (int round = 0; round < 40; ++round) {
    for (int i = 0; i < 10; ++i) {
      CGridTestPart* part = parts[random() % parts.size()];
      // Mostly small steps, which stay inside the part's cells.
      const float step = round % 4 == 0 ? 200.0f : 6.0f;
      part->MoveTo(part->m_x + step * (random() % 3 - 1.0f), part->m_y + step * (random() % 3 - 1.0f));
      part->m_width = round % 5 == 0 ? side(random) : part->m_width;
      m_grid.Refile(part);
    }
    const std::int32_t left = static_cast<std::int32_t>(place(random));
    const std::int32_t top = static_cast<std::int32_t>(place(random));
    const CRect rect(left, top, left + side(random), top + side(random));
    // The scan goes over the parts themselves and not over the cells, so a part missing from a
    // cell it covers shows up as a difference.
    std::vector<std::string> scanned;
    for (CGridTestPart* part : parts) {
      CRect bounds;
      part->GetBounds(bounds, ShapeKindFullBounds, 0);
      if (std::max(bounds.left, rect.left) < std::min(bounds.right, rect.right) &&
          std::max(bounds.top, rect.top) < std::min(bounds.bottom, rect.bottom)) {
        scanned.emplace_back(part->GetName());
      }
    }
    // Only the set is compared, as the scan runs in the order of creation and the query in that of
    // the walk.
    EXPECT_EQ(Sorted(QueryNames(rect)), Sorted(scanned)) << "round " << round;
  }
}

TEST_F(SortList2DTest, RemoveGivesThePartBackAndRemoveAndDeleteDeletesIt)
{
  File("stay", 10, 10, 100, 100);
  CGridTestPart* leaving = File("leaving", 20, 20, 100, 100);
  CGridTestPart* doomed = File("doomed", 30, 30, 5, 5);
  m_grid.Remove(leaving);
  EXPECT_EQ(CellsListing(m_grid, leaving), 0);
  EXPECT_EQ(leaving->GetLayer(), nullptr);
  // Besides leaving the cell lists, the part loses its layer and its cell range, so it can be
  // filed again or deleted like a new one.
  EXPECT_EQ(leaving->GetCellRange(), SCellRange{});
  EXPECT_FALSE(m_grid.Contains(leaving, 0));
  EXPECT_EQ(NamesInCell(m_grid, 0, 0), (std::vector<std::string>{"stay", "doomed"}));
  // Remove has handed the part back, so this delete is the test's duty. The first entry in the
  // delete log comes from here, the second from RemoveAndDelete.
  delete leaving;
  m_grid.RemoveAndDelete(doomed);
  EXPECT_EQ(EventsNamed("removed"), (std::vector<std::string>{"leaving", "doomed"}));
  EXPECT_EQ(EventsNamed("delete"), (std::vector<std::string>{"leaving", "doomed"}));
  EXPECT_EQ(QueryNames({0, 0, 640, 480}), std::vector<std::string>{"stay"});
}

TEST_F(SortList2DTest, UnlinkVisitsOnlyCellsThatExist)
{
  CGridTestPart part("odd", 10, 10, 5, 5);
  part.SetCellRange({-3, -3, 5000, 5000});
  // The range reaches far past the 10 x 8 cells on each side. Unlink has to clip it before it
  // touches a cell, and resets it even though no cell lists the part.
  m_grid.Unlink(&part);
  EXPECT_EQ(part.GetCellRange(), SCellRange{});
}

TEST(SortList2DStampTest, TheStampAfter0xEFFFFFFFIsOne)
{
  // The counter is global and serves all grids, so a test that depends on its value has to set it
  // first.
  SetQueryStampForTesting(0xEFFFFFFEu);
  CObjectPointerList list;
  EXPECT_EQ(NextQueryStamp(&list), 0xEFFFFFFFu);
  EXPECT_EQ(list.GetLimit(), 0xEFFFFFFFu);
  // The counter goes back to 1 and not to 0, the value a newly filed part carries. The list takes
  // over each stamp as its limit.
  EXPECT_EQ(NextQueryStamp(&list), 1u);
  EXPECT_EQ(list.GetLimit(), 1u);
  // The counter advances without a list, too.
  EXPECT_EQ(NextQueryStamp(nullptr), 2u);
}

TEST(SortList2DStampTest, TheWrapLeavesNoPartOfAnyGridHidden)
{
  CSortList2D first;
  CSortList2D second;
  ASSERT_TRUE(first.SetSize(256, 256));
  ASSERT_TRUE(second.SetSize(256, 256));
  FileIn(first, "one", 10, 10, 100, 100);
  FileIn(second, "two", 10, 10, 5, 5);
  const CRect everything(0, 0, 256, 256);
  CObjectPointerList result;
  // Lets both grids run a query with stamps close to the top, so that whatever marks they leave on
  // the parts are large numbers.
  SetQueryStampForTesting(0xEFFFFFF0u);
  first.Query(result, &everything, ShapeKindFullBounds, 0, 0, 0);
  second.Query(result, &everything, ShapeKindFullBounds, 0, 0, 0);
  // Query starts its list afresh, so only the find of the second grid is left.
  ASSERT_EQ(NamesIn(result), std::vector<std::string>{"two"});

  // The next stamp is 1, far below any mark left by the queries above. Those old marks must not
  // make a part pass for one already found, and that holds for the second grid as well, which
  // wasn't being searched when the counter wrapped.
  SetQueryStampForTesting(0xEFFFFFFFu);
  first.Query(result, &everything, ShapeKindFullBounds, 0, 0, 0);
  EXPECT_EQ(result.GetLimit(), 1u);
  EXPECT_EQ(NamesIn(result), std::vector<std::string>{"one"});
  second.Query(result, &everything, ShapeKindFullBounds, 0, 0, 0);
  EXPECT_EQ(NamesIn(result), std::vector<std::string>{"two"});
}

TEST(SortList2DStampTest, AWrapInsideAWalkOfAllCellsStillReturnsEachPartOnce)
{
  CSortList2D grid;
  ASSERT_TRUE(grid.SetSize(256, 256)); // 16 cells, one stamp each
  FileIn(grid, "everywhere", 0, 0, 256, 256);
  FileIn(grid, "corner", 200, 200, 10, 10);
  // Five stamps are left for a walk that takes sixteen, so the counter wraps while "everywhere",
  // listed in all sixteen cells, has been found but most of its cells are still to come.
  SetQueryStampForTesting(0xEFFFFFFFu - 5);
  CObjectPointerList result;
  grid.Query(result, nullptr, ShapeKindFullBounds, 0, 0, 0);
  EXPECT_EQ(Sorted(NamesIn(result)), (std::vector<std::string>{"corner", "everywhere"}));
}

TEST_F(SortList2DTest, APartMarkedInTheFirstPassMissesTheOthersAndIsDeletedByTheSameCall)
{
  File("a", 10, 10, 5, 5);
  CGridTestPart* b = File("b", 20, 10, 100, 5); // two cells
  File("c", 30, 10, 5, 5);
  File("d", 40, 10, 5, 5, kShown | LayerPartMarkedForDeletion);
  // The mark is set while the first pass is running, so the later passes have to look at the flag
  // anew and can't rely on a check made at the start.
  b->m_marksItselfInPreUpdate = true;
  CObjectPointerList parts;
  m_grid.Query(parts, nullptr, ShapeKindFullBounds, 0, 0, 0);
  ASSERT_EQ(NamesIn(parts), (std::vector<std::string>{"a", "b", "c", "d"}));
  CGridTestPart::Events().clear();

  m_grid.UpdateParts(parts, 0.1f);
  // A pass goes over all the parts before the next begins. "d" was marked beforehand and gets no
  // pass, "b" gets only the first, and both are deleted after the last update, when no pass can
  // reach them any more.
  const std::vector<std::string> expected = {"pre a",    "pre b",    "set b",     "pre c",    "mid a",     "mid c",
                                             "update a", "update c", "removed d", "delete d", "removed b", "delete b"};
  EXPECT_EQ(CGridTestPart::Events(), expected);
  EXPECT_EQ(NamesInCell(m_grid, 0, 0), (std::vector<std::string>{"a", "c"}));
  // "b" spans 20 to 120 and was listed in columns 0 and 1. It has to leave both, or the second
  // cell would keep a pointer to a deleted part.
  EXPECT_TRUE(NamesInCell(m_grid, 1, 0).empty());
}

TEST_F(SortList2DTest, ClearDeletesEveryPartOnceAndKeepsTheCells)
{
  File("wide", 0, 0, 300, 300);
  File("small", 10, 10, 5, 5);
  File("far", 600, 450, 5, 5);
  CGridTestPart::Events().clear();
  // "wide" reaches from 0 to 300 and so stands in 5 x 5 cells. It must be deleted once and not
  // again for each further cell.
  m_grid.Clear();
  EXPECT_EQ(Sorted(EventsNamed("removed")), (std::vector<std::string>{"far", "small", "wide"}));
  EXPECT_EQ(Sorted(EventsNamed("delete")), (std::vector<std::string>{"far", "small", "wide"}));
  EXPECT_TRUE(QueryNames({0, 0, 640, 480}).empty());
  ASSERT_TRUE(m_grid.HasCells());
  File("again", 10, 10, 5, 5);
  m_grid.ResetProperties();
  // ResetProperties deletes the parts as Clear does, and the size of the grid survives that as
  // well.
  EXPECT_EQ(EventsNamed("delete").back(), "again");
  EXPECT_EQ(m_grid.GetColumns(), 10u);
}

// An AI that logs its deletion into the parts' event log.
class CLoggingAI : public CAIBase
{
public:
  explicit CLoggingAI(std::string name) : m_name(std::move(name)) {}
  // Logging from the destructor records the moment of deletion among the events of the parts, so
  // the order of the two kinds can be compared.
  ~CLoggingAI() override { CGridTestPart::Events().push_back("ai-delete " + m_name); }

private:
  std::string m_name;
};

TEST_F(SortList2DTest, ClearDeletesEveryAIBeforeAnyPart)
{
  File("wide", 0, 0, 300, 300)->AddAI(new CLoggingAI("wide"));
  CGridTestPart* small = File("small", 10, 10, 5, 5);
  small->AddAI(new CLoggingAI("small-1"));
  small->AddAI(new CLoggingAI("small-2"));
  CGridTestPart::Events().clear();
  m_grid.Clear();
  const std::vector<std::string>& events = CGridTestPart::Events();
  // A reverse search limited to position 0 tests for a prefix, so the "ai-delete " entries don't
  // count as the first deleted part.
  const auto firstPartDeleted =
      std::find_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("delete ", 0) == 0; });
  ASSERT_NE(firstPartDeleted, events.end());
  // All three AIs, from both parts, must be logged before the first part goes. Deleting part by
  // part would leave some of them behind that point.
  EXPECT_EQ(std::count_if(events.begin(), firstPartDeleted,
                          [](const std::string& e) { return e.rfind("ai-delete ", 0) == 0; }),
            3);
  // AIs go last first within a part.
  const auto second = std::find(events.begin(), events.end(), "ai-delete small-2");
  const auto first = std::find(events.begin(), events.end(), "ai-delete small-1");
  EXPECT_LT(second, first);
}

TEST_F(SortList2DTest, NearestPartComesFromTheLayersGrid)
{
  // The tests that search for a nearest part build the math tables before the first search.
  InitMathTables();
  CGridTestPart* seeker = File("seeker", 100, 100, 4, 4);
  File("near", 130, 100, 4, 4);
  File("nearer-but-hidden", 110, 100, 4, 4, kShown & ~LayerPartVisible);
  File("far", 300, 100, 4, 4);
  // "near" is 30 pixels away and within reach. The part at 10 pixels lacks the visible bit, and
  // the seeker, at distance 0, doesn't find itself.
  EXPECT_STREQ(seeker->FindNearestPart(50, LayerPartVisible, 0, 0, 0.0f, nullptr)->GetName(), "near");
  EXPECT_EQ(seeker->FindNearestPart(20, LayerPartVisible, 0, 0, 0.0f, nullptr), nullptr);
  CGridTestPart lonely("lonely", 100, 100, 4, 4);
  // This part was never filed and so has no layer. Without one there is no grid to search,
  // whatever the radius.
  EXPECT_EQ(lonely.FindNearestPart(500, 0, 0, 0, 0.0f, nullptr), nullptr);
}

// A part whose centre is the middle of its box, facing a set way.
class CConeTestPart : public CGridTestPart
{
public:
  CConeTestPart(const char* name, float left, float top, std::int32_t width, std::int32_t height, float facing = 0.0f)
      : CGridTestPart(name, left, top, width, height), m_facing(facing)
  {
  }
  void GetPosition(SFloatPair& position) const override
  {
    // The half is taken in floats, so odd sizes keep their .5. A 2 x 2 part at (319, 239) has its
    // centre at exactly (320, 240).
    position = {m_x + static_cast<float>(m_width) * 0.5f, m_y + static_cast<float>(m_height) * 0.5f};
  }
  float GetFacing() const override { return m_facing; }
  // Public, because a test turns the seeker between searches. An angle in radians.
  float m_facing;
};

// The choice as a query of the whole box the radius fixes makes it.
CLayerPart* NearestThroughTheWholeBox(CSortList2D& grid, CLayerPart& seeker, int radius, float halfAngle)
{
  SFloatPair centre;
  seeker.GetCenter(centre);
  const int x = static_cast<int>(std::lround(centre.x));
  const int y = static_cast<int>(std::lround(centre.y));
  const CRect area(x - radius, y - radius, x + radius, y + radius);
  CObjectPointerList found;
  // Shape kind and flags have to match those of FindNearestPart in the tests, or the two ways
  // would choose from different parts.
  grid.Query(found, &area, ShapeKindShape, LayerPartVisible, 0, 0);
  return seeker.PickNearestPart(found, radius, halfAngle, nullptr);
}

// A cone walks only its own box; an equal distance is still settled by the
// order of the whole box: the part listed later there wins.
TEST_F(SortList2DTest, ANarrowConeChoosesAsTheWholeBoxWould)
{
  InitMathTables();
  auto* seeker = new CConeTestPart("seeker", 319, 239, 2, 2);
  ASSERT_TRUE(m_grid.Add(seeker));
  // Both 120 across and 40 off the facing. "long" starts in the first cell
  // of the whole box, "flat" in the first cell of the cone's box, where it is
  // filed before "long".
  auto* flat = new CConeTestPart("flat", 300, 180, 280, 40);
  ASSERT_TRUE(m_grid.Add(flat));
  auto* wide = new CConeTestPart("long", 100, 20, 680, 520);
  ASSERT_TRUE(m_grid.Add(wide));
  // The whole box is 320 and 240 plus and minus 200. Its first cell is (1, 0), where "long" is
  // met; "flat" comes only in row 2. The centres, (440, 200) and (440, 280), are equally far, and
  // at about 0.32 radians both lie inside the cone of 0.4.
  CRect cone(120, 40, 520, 440);
  SFloatPair centre{320.0f, 240.0f};
  ClipQueryToCone(cone, centre, 200.0f, 1.0f, 0.0f, 0.4f);
  // These limits keep the test meaningful: the clipped box starts no earlier than column 4 and row
  // 2, where both parts stand in its first cell and the order would favour "long".
  EXPECT_GE(cone.left, 300);
  EXPECT_GE(cone.top, 128);
  EXPECT_LT(cone.bottom, 360);

  // Of two equal distances the part later in the whole box wins, here "flat". A cone search that
  // trusted the order of its own box would choose "long" instead.
  EXPECT_EQ(NearestThroughTheWholeBox(m_grid, *seeker, 200, 0.4f), flat);
  EXPECT_EQ(seeker->FindNearestPart(200, LayerPartVisible, 0, 0, 0.4f, nullptr), flat);
}

TEST_F(SortList2DTest, ConeSearchesMatchTheWholeBoxInEveryDirection)
{
  InitMathTables();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> offset(-220, 220);
  std::uniform_int_distribution<int> size(1, 90);
  auto* seeker = new CConeTestPart("seeker", 319, 239, 2, 2);
  ASSERT_TRUE(m_grid.Add(seeker));
  for (int i = 0; i < 60; ++i) {
    // Pairs mirrored about the seeker's row, so that many distances tie.
    const int dx = offset(random);
    const int dy = offset(random);
    const int width = size(random);
    const int height = size(random);
    for (const int sign : {1, -1}) {
      // Works back from the centre to the corner, so the part's centre lies exactly dx and plus or
      // minus dy from the seeker at (320, 240).
      const float left = 320.0f + static_cast<float>(dx) - static_cast<float>(width) * 0.5f;
      const float top = 240.0f + static_cast<float>(sign * dy) - static_cast<float>(height) * 0.5f;
      ASSERT_TRUE(m_grid.Add(new CConeTestPart("p", left, top, width, height)));
    }
  }
  // Some facings are negative or above pi, so the same direction comes in different turns. Half
  // angles above a quarter turn open the cone behind the seeker as well, where the box must not be
  // cut too tightly.
  for (const float facing : {0.0f, 0.5f, 1.5707964f, 2.9f, 3.1415927f, -1.2f, 4.0f, 6.2f, -6.0f}) {
    for (const float halfAngle : {0.05f, 0.3f, 0.785f, 1.4f, 2.5f, 3.1f}) {
      for (const int radius : {40, 150, 260}) {
        SCOPED_TRACE(testing::Message() << facing << " " << halfAngle << " " << radius);
        seeker->m_facing = facing;
        // Compares pointers, since the parts share one name. Two null results, with no part in the
        // cone, count as equal.
        EXPECT_EQ(seeker->FindNearestPart(radius, LayerPartVisible, 0, 0, halfAngle, nullptr),
                  NearestThroughTheWholeBox(m_grid, *seeker, radius, halfAngle));
      }
    }
  }
}

TEST(SortList2DLifetimeTest, TheGridDeletesItsPartsWhenItGoes)
{
  CGridTestPart::Events().clear();
  auto* grid = new CSortList2D;
  ASSERT_TRUE(grid->SetSize(200, 200));
  FileIn(*grid, "owned", 0, 0, 150, 150);
  delete grid;
  // The part stands in several cells, yet the log may hold one deletion only.
  EXPECT_EQ(EventsNamed("delete"), std::vector<std::string>{"owned"});
}

TEST_F(SortList2DTest, NameSearchesIgnoreCaseAndBlanksAndFindEachPartOnce)
{
  File("Guard  Post", 10, 10, 200, 200);
  File("guard post", 300, 300, 5, 5, LayerPartVisible);
  File("Guard", 400, 10, 5, 5);
  File(" ", 500, 10, 5, 5);
  CObjectPointerList result;
  // Case, blanks at the ends and the length of a run of blanks between words make no difference,
  // so both spellings are found.
  m_grid.FindByName(result, "  GUARD post ", 0, 0, 0);
  EXPECT_EQ(NamesIn(result), (std::vector<std::string>{"Guard  Post", "guard post"}));
  m_grid.FindByName(result, "guard post", LayerPartActive, 0, 0);
  EXPECT_EQ(NamesIn(result), std::vector<std::string>{"Guard  Post"});
  // A name of blanks alone is treated as no name. It finds nothing, not even the part that is
  // called " ".
  m_grid.FindByName(result, "   ", 0, 0, 0);
  EXPECT_EQ(result.GetCount(), 0u);
  m_grid.FindByName(result, "", 0, 0, 0);
  EXPECT_EQ(result.GetCount(), 0u);

  // Into a list that already holds a match: only the new one is added.
  m_grid.FindByName(result, "guard", 0, 0, 0);
  // The length of 10 cuts the text to "guard post". "Guard" from the search before stays in front,
  // although it doesn't match this name.
  m_grid.FindByNameEx(result, "guard postscript", 10, 0, 0, 0, false);
  EXPECT_EQ(NamesIn(result), (std::vector<std::string>{"Guard", "Guard  Post", "guard post"}));
}

TEST_F(SortList2DTest, ACountByNameCountsWhatTheNameSearchFinds)
{
  File("Guard  Post", 10, 10, 200, 200);
  File("guard post", 300, 300, 5, 5, LayerPartVisible);
  File("Guard", 400, 10, 5, 5);
  struct SCase {
    const char* name;
    std::uint32_t required, excluded;
  };
  // The name must match as a whole: "guard" counts one part and "post" none, although two names
  // contain it.
  const SCase cases[] = {{"  GUARD post ", 0, 0},
                         {"guard post", LayerPartActive, 0},
                         {"guard post", 0, LayerPartActive},
                         {"guard", 0, 0},
                         {"post", 0, 0}};
  for (const SCase& c : cases) {
    CObjectPointerList found;
    m_grid.FindByName(found, c.name, c.required, c.excluded, 0);
    // CountByNameKey takes a finished key and not a raw name, so the text has to go through KeyOf
    // first.
    const std::string key = CPartNameIndex::KeyOf(c.name, std::strlen(c.name));
    EXPECT_EQ(m_grid.CountByNameKey(key, c.required, c.excluded), found.GetCount()) << c.name;
  }
}

TEST_F(SortList2DTest, ExactNameSearchesCountEveryCharacter)
{
  File("Guard  Post", 10, 10, 200, 200);
  File("guard post", 300, 300, 5, 5);
  CObjectPointerList result;
  // Case is still ignored here, but each blank counts, so the name with two blanks is a different
  // one.
  m_grid.FindByExactName(result, "GUARD POST", 0, 0, 0);
  EXPECT_EQ(NamesIn(result), std::vector<std::string>{"guard post"});
  m_grid.FindByExactName(result, "guard  post", 0, 0, 0);
  EXPECT_EQ(NamesIn(result), std::vector<std::string>{"Guard  Post"});
  // Only the first 10 characters are used, "guard post". The find of the search before stays in
  // the list and the new one is added behind it.
  m_grid.FindByExactNameEx(result, "guard postman", 10, 0, 0, 0, false);
  EXPECT_EQ(NamesIn(result), (std::vector<std::string>{"Guard  Post", "guard post"}));
  m_grid.FindByExactName(result, "", 0, 0, 0);
  EXPECT_EQ(result.GetCount(), 0u);
  m_grid.FindByExactName(result, "guard post", 0, LayerPartActive, 0);
  EXPECT_EQ(result.GetCount(), 0u);
}

TEST_F(SortList2DTest, NameAtPointLooksOnlyAtThePointsCellAndTheExactPosition)
{
  File("door", 100.0f, 100.0f, 5, 5, 0); // no flag filter: found though inactive
  File("door", 100.5f, 100.0f, 5, 5);
  File("window", 100.0f, 100.0f, 5, 5);
  File("door", 300.0f, 300.0f, 5, 5);
  CObjectPointerList result;
  // The parts at 100.0 and 100.5 share a cell, so it is the comparison of the float position that
  // separates them.
  m_grid.FindByNameAtPoint(result, "DOOR", {100.0f, 100.0f});
  ASSERT_EQ(result.GetCount(), 1u);
  SFloatPair position;
  result.GetPartAs<CLayerPart>(0)->GetPosition(position);
  EXPECT_EQ(position.x, 100.0f);
  m_grid.FindByNameAtPoint(result, "door", {300.0f, 300.0f});
  EXPECT_EQ(result.GetCount(), 1u);
  // These coordinates don't fit an integer. The search has to come back empty without turning them
  // into a cell index outside the grid.
  m_grid.FindByNameAtPoint(result, "door", {1e30f, -1e30f});
  EXPECT_EQ(result.GetCount(), 0u);
}

TEST_F(SortList2DTest, ClassSearchTakesTheExactClassOnly)
{
  File("base", 10, 10, 5, 5);
  // File creates CGridTestPart only, so a part of the derived class is built and flagged by hand
  // before it is added.
  auto* derived = new CGridOtherTestPart("derived", 20, 10, 5, 5);
  derived->SetFlagWord(kShown);
  ASSERT_TRUE(m_grid.Add(derived));
  File("hidden base", 30, 10, 5, 5, LayerPartVisible);
  CObjectPointerList result;
  m_grid.FindByClass(result, CGridTestPart::GetStaticClassInfo(), 0, 0, 0);
  EXPECT_EQ(NamesIn(result), (std::vector<std::string>{"base", "hidden base"}));
  m_grid.FindByClass(result, CGridTestPart::GetStaticClassInfo(), LayerPartActive, 0, 0);
  EXPECT_EQ(NamesIn(result), std::vector<std::string>{"base"});
  // Neither search crosses over between base and derived class, unlike the class filter of
  // QuerySweptCircle, which takes subclasses too.
  m_grid.FindByClass(result, CGridOtherTestPart::GetStaticClassInfo(), 0, 0, 0);
  EXPECT_EQ(NamesIn(result), std::vector<std::string>{"derived"});
}

// Collects what the callback is given. Names and distances are filled together, so one index
// belongs to the same hit in both; a grid that isn't null makes the callback run a query of its
// own.
struct SCircleHits {
  std::vector<std::string> names;
  std::vector<float> squaredDistances;
  CSortList2D* grid = nullptr;
};

void RecordCircleHit(CLayerPart* part, void* context, float squaredDistance)
{
  auto* hits = static_cast<SCircleHits*>(context);
  hits->names.emplace_back(part->GetName());
  hits->squaredDistances.push_back(squaredDistance);
  if (hits->grid) {
    // Callbacks may query the grid themselves.
    CObjectPointerList nested;
    // The nested query takes a new stamp while the outer search is still under way. The outer one
    // must neither lose a part nor report one twice because of it.
    hits->grid->Query(nested, nullptr, ShapeKindFullBounds, 0, 0, 0);
  }
}

TEST_F(SortList2DTest, CircleQueryTakesPartsWithinTheScaledRadius)
{
  File("east", 140, 100, 1, 1);       // d^2 1600
  File("corner", 145, 145, 1, 1);     // in the square, d^2 4050: beyond the radius
  File("south", 100, 140, 1, 1);      // d^2 400 at y scale 0.5, but beyond the rectangle
  File("near south", 100, 120, 1, 1); // d^2 100 at y scale 0.5
  File("centre", 100, 100, 1, 1);
  auto* derived = new CGridOtherTestPart("derived", 110, 100, 1, 1);
  derived->SetFlagWord(kShown);
  ASSERT_TRUE(m_grid.Add(derived));

  SCircleHits hits;
  hits.grid = &m_grid;
  // The limit is 50 squared, 2500: "south" passes with 1600, and "corner" lies in the square
  // around the circle but fails with 45 * 45 * 2 = 4050.
  m_grid.QuerySweptCircle(&RecordCircleHit, &hits, {100, 100}, nullptr, 50, 1.0f, ShapeKindFullBounds, 0, 0, 0, false,
                          nullptr);
  EXPECT_EQ(Sorted(hits.names), (std::vector<std::string>{"centre", "derived", "east", "near south", "south"}));

  hits = {};
  // The y scale also shrinks the searched rectangle. "south", 40 down, drops out although (40 *
  // 0.5) squared is only 400, while "near south", 20 down, stays in.
  m_grid.QuerySweptCircle(&RecordCircleHit, &hits, {100, 100}, nullptr, 50, 0.5f, ShapeKindFullBounds, 0, 0, 0, false,
                          nullptr);
  EXPECT_EQ(Sorted(hits.names), (std::vector<std::string>{"centre", "derived", "east", "near south"}));
  for (std::size_t i = 0; i < hits.names.size(); ++i) {
    if (hits.names[i] == "near south") {
      // The callback receives the scaled distance: (20 * 0.5) squared, and not 20 squared.
      EXPECT_EQ(hits.squaredDistances[i], 100.0f);
    }
  }

  // The skipped part, then a class filter that takes subclasses.
  CLayerPart* centre = nullptr;
  for (CLayerPart* part : m_grid.GetCell(1, 1)) {
    centre = std::strcmp(part->GetName(), "centre") == 0 ? part : centre;
  }
  hits = {};
  // "centre" is passed as the part to skip. "near south" is exactly 20 away and not within the
  // radius of 20, so only "derived", 10 away, is left, and it passes as a subclass.
  m_grid.QuerySweptCircle(&RecordCircleHit, &hits, {100, 100}, centre, 20, 1.0f, ShapeKindFullBounds, 0, 0, 0, false,
                          CGridTestPart::GetStaticClassInfo());
  EXPECT_EQ(hits.names, std::vector<std::string>{"derived"});
  hits = {};
  m_grid.QuerySweptCircle(&RecordCircleHit, &hits, {100, 100}, nullptr, 20, 1.0f, ShapeKindFullBounds, 0, 0, 0, false,
                          CGridOtherTestPart::GetStaticClassInfo());
  EXPECT_EQ(hits.names, std::vector<std::string>{"derived"});
}

TEST_F(SortList2DTest, LineOfSightTracesThroughTheLayersRecordWithTheTargetExcluded)
{
  File("target", 120, 100, 1, 1);
  File("already excluded", 100, 120, 1, 1, kShown | LayerPartTemporarilyExcluded);
  File("too far", 300, 300, 1, 1);
  CGridTestPart::Events().clear();
  SCircleHits hits;
  // With the line test on, a target is excluded for the time of its own trace, so that it can't
  // block the line to itself.
  m_grid.QuerySweptCircle(&RecordCircleHit, &hits, {100, 100}, nullptr, 50, 1.0f, ShapeKindFullBounds, 0, 0, 0, true,
                          nullptr);
  EXPECT_EQ(Sorted(hits.names), (std::vector<std::string>{"already excluded", "target"}));
  // "too far" is turned down before any trace, and "already excluded" needs no switching, so a
  // single pair of events is logged.
  EXPECT_EQ(CGridTestPart::Events(), (std::vector<std::string>{"exclude target", "include target"}));
  for (CLayerPart* part : m_grid.GetCell(1, 1)) {
    const bool wasExcluded = std::strcmp(part->GetName(), "already excluded") == 0;
    // The trace must leave the flags as it found them: cleared on "target", still set on the part
    // that was excluded beforehand.
    EXPECT_EQ((part->GetFlags() & LayerPartTemporarilyExcluded) != 0, wasExcluded);
  }

  // Without a record there is no line test: every part within reach counts.
  m_layer.SetSaveData(nullptr);
  CGridTestPart::Events().clear();
  hits = {};
  m_grid.QuerySweptCircle(&RecordCircleHit, &hits, {100, 100}, nullptr, 50, 1.0f, ShapeKindFullBounds, 0, 0, 0, true,
                          nullptr);
  EXPECT_EQ(hits.names.size(), 2u);
  EXPECT_TRUE(CGridTestPart::Events().empty());
}

TEST_F(SortList2DTest, FilingAStillShownActivePartRefreshesTheTerrainUnderIt)
{
  constexpr std::uint32_t kStill = LayerPartActive | LayerPartVisible | LayerPartStationary;
  CGridTestPart* part = new CGridTestPart("statue", 100, 100, 40, 40);
  part->m_innerMargin = 5;
  part->SetFlagWord(kStill);
  ASSERT_TRUE(m_grid.Add(part));
  EXPECT_EQ(m_terrain.GetInvalidateCount(), 1);
  // The refreshed area is the inner shape and not the full bounds: 100 + 5 to 140 - 5.
  EXPECT_EQ(m_terrain.GetLastInvalidatedRect(), CRect(105, 105, 135, 135));

  // Takes away one of the three bits at a time; each of them is needed for a refresh.
  for (std::uint32_t missing : {LayerPartActive, LayerPartVisible, LayerPartStationary}) {
    File("partly", 10, 10, 5, 5, kStill & ~missing);
  }
  EXPECT_EQ(m_terrain.GetInvalidateCount(), 1);
  // Moving a part does not refresh the terrain.
  part->MoveTo(300, 300);
  m_grid.Refile(part);
  EXPECT_EQ(m_terrain.GetInvalidateCount(), 1);

  // Without a terrain, or without a layer, there is nothing to refresh.
  m_layer.SetTerrain(nullptr);
  File("no terrain", 10, 10, 5, 5, kStill);
  CSortList2D loose;
  ASSERT_TRUE(loose.SetSize(64, 64));
  CGridTestPart* alone = FileIn(loose, "no layer", 10, 10, 5, 5, kStill);
  EXPECT_EQ(alone->GetLayer(), nullptr);
  EXPECT_EQ(m_terrain.GetInvalidateCount(), 1);
}

TEST(SortList2DLayerTest, TheLayerAndItsGridPointAtEachOther)
{
  CLayer layer;
  layer.SetGrid(nullptr);
  CGridTestPart part("p", 1, 1, 1, 1);
  EXPECT_FALSE(layer.AddPart(&part)); // no grid: the part stays the caller's
  EXPECT_EQ(part.GetLayer(), nullptr);

  CSortList2D first;
  CSortList2D second;
  ASSERT_TRUE(first.SetSize(64, 64));
  layer.SetGrid(&first);
  EXPECT_EQ(layer.GetGrid(), &first);
  EXPECT_EQ(first.GetLayer(), &layer);
  layer.SetGrid(&second);
  // Giving the layer another grid also clears the old grid's way back, so the two ends can't
  // disagree.
  EXPECT_EQ(first.GetLayer(), nullptr);
  EXPECT_EQ(second.GetLayer(), &layer);
  EXPECT_FALSE(layer.AddPart(&part)); // a grid without cells files nothing

  layer.SetGrid(&first);
  // Created on the heap, because this grid has cells and takes the part over, unlike the stack
  // part refused above.
  auto* filed = new CGridTestPart("filed", 1, 1, 1, 1);
  EXPECT_TRUE(layer.AddPart(filed));
  EXPECT_EQ(filed->GetLayer(), &layer);
  EXPECT_TRUE(first.Contains(filed, 1));
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
  std::size_t count = 0;
  // Steps on by a single character, so overlapping matches would be counted as well.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Three parts, one across six cells, one of the derived class.
void FileThreeParts(CSortList2D& grid)
{
  FileIn(grid, "wide", 70, 10, 150, 100);
  FileIn(grid, "small", 100, 20, 5, 5);
  auto* derived = new CGridOtherTestPart("derived", 400, 300, 70, 10);
  derived->SetFlagWord(kShown);
  EXPECT_TRUE(grid.Add(derived));
}

// Finds a part again in a grid that was read back, where the test has no pointer to it. The exact
// float comparison works because 70 is stored without rounding; null means the cell has no such
// part.
const CLayerPart* PartAtLeftOf(const CSortList2D& grid, std::uint32_t column, std::uint32_t row, float x)
{
  for (CLayerPart* part : grid.GetCell(column, row)) {
    SFloatPair position;
    part->GetPosition(position);
    if (position.x == x) {
      return part;
    }
  }
  return nullptr;
}

TEST_F(SortList2DTest, TextFormWritesEachPartOnceAndReadsBackByteForByte)
{
  FileThreeParts(m_grid);
  const std::string text = ObjectToText(&m_grid);
  EXPECT_EQ(text.rfind("CSortList2D\r\n{\r\n\tLevel Part=CGridTestPart\r\n\t{\r\n", 0), 0u) << text;
  // "wide" is listed in six cells and "derived" in two, yet each part is written once.
  EXPECT_EQ(Occurrences(text, "Level Part="), 3u);
  EXPECT_EQ(Occurrences(text, "Level Part=CGridOtherTestPart\r\n"), 1u);

  // Read through a layer, which files each part.
  CLayer layer;
  CSortList2D copy;
  // The copy needs its cells before reading, since a grid without cells files nothing.
  ASSERT_TRUE(copy.SetSize(640, 480));
  layer.SetGrid(&copy);
  ObjectFromText(&copy, text);
  // Equal text also shows that the parts came back in the same order, not only with the same
  // properties.
  EXPECT_EQ(ObjectToText(&copy), text);
  const CLayerPart* wide = PartAtLeftOf(copy, 1, 0, 70);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(CellsListing(copy, wide), 6);
  EXPECT_EQ(wide->GetLayer(), &layer);

  // Read on its own, the grid files the parts itself.
  CSortList2D alone;
  ASSERT_TRUE(alone.SetSize(640, 480));
  ObjectFromText(&alone, text);
  EXPECT_EQ(ObjectToText(&alone), text);
}

TEST_F(SortList2DTest, TextReadingTakesTheKeyWithoutCaseAndSkipsOtherKeys)
{
  // Holds three blocks: an unknown key, whose whole block has to be skipped; the right key in odd
  // case and spacing; and the right key with a class that isn't a layer part, which is dropped.
  const std::string text = "CSortList2D\r\n{\r\n\tOther=CGridTestPart\r\n\t{\r\n\t\tX=5\r\n\t}\r\n"
                           "\t level  PART =CGridTestPart\r\n\t{\r\n\t\tX=7\r\n\t\tWidth=100\r\n\t}\r\n"
                           "\tLevel Part=CSortList2D\r\n\t{\r\n\t}\r\n}\r\n";
  ObjectFromText(&m_grid, text);
  CObjectPointerList all;
  m_grid.Query(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
  ASSERT_EQ(all.GetCount(), 1u);
  EXPECT_EQ(static_cast<CGridTestPart*>(all.GetPartAs<CLayerPart>(0))->m_x, 7.0f);
  // The part runs from 7 to 107 and so reaches column 1, which shows that it was filed after its
  // width had been read.
  EXPECT_EQ(all.GetPartAs<CLayerPart>(0)->GetCellRange(), (SCellRange{0, 0, 1, 0}));
}

TEST_F(SortList2DTest, BinaryFormRoundTripsByteForByteAndRefilesEveryPart)
{
  FileThreeParts(m_grid);
  const std::string bytes = ObjectToBinary(&m_grid);
  CSortList2D copy;
  ASSERT_TRUE(copy.SetSize(640, 480));
  ASSERT_TRUE(ObjectFromBinary(&copy, bytes));
  EXPECT_EQ(ObjectToBinary(&copy), bytes);
  const CLayerPart* wide = PartAtLeftOf(copy, 1, 0, 70);
  ASSERT_NE(wide, nullptr);
  // The cells of the copy are filled from the bounds of the part, although the part itself is
  // stored once.
  EXPECT_EQ(CellsListing(copy, wide), 6);
  CObjectPointerList derived;
  copy.FindByClass(derived, CGridOtherTestPart::GetStaticClassInfo(), 0, 0, 0);
  EXPECT_EQ(derived.GetCount(), 1u);
}

// Works on its own copy of the bytes, so one good record can serve many damaged ones. The four
// bytes from the offset on must exist.
std::string WithInt32At(std::string bytes, std::size_t offset, std::int32_t value)
{
  std::memcpy(&bytes[offset], &value, sizeof value);
  return bytes;
}

TEST_F(SortList2DTest, DamagedBinaryFormsAreRefused)
{
  FileIn(m_grid, "first", 10, 10, 5, 5); // in cell (0, 0): its count lies after the tag and signature
  FileThreeParts(m_grid);
  const std::string bytes = ObjectToBinary(&m_grid);
  constexpr std::size_t kFirstCount = 8;
  // Four bytes each of tag, signature and count come first. "wide" starts in column 1, so without
  // "first" the cell (0, 0) would be empty and no name length would stand here.
  constexpr std::size_t kFirstNameLength = 12;
  // Covers a record cut at the end, in the middle and inside the first count, and counts and name
  // lengths that are too large or negative.
  const std::string damaged[] = {
      bytes.substr(0, bytes.size() - 1),        bytes.substr(0, bytes.size() / 2),
      bytes.substr(0, kFirstCount + 2),         WithInt32At(bytes, kFirstCount, 0x7FFFFFFF),
      WithInt32At(bytes, kFirstCount, -1),      WithInt32At(bytes, kFirstNameLength, 5000),
      WithInt32At(bytes, kFirstNameLength, -7),
  };
  for (const std::string& data : damaged) {
    // A new grid for each record, so nothing left by one refused load can influence the next.
    CSortList2D copy;
    ASSERT_TRUE(copy.SetSize(640, 480));
    EXPECT_FALSE(ObjectFromBinary(&copy, data));
  }
  // A registered class that is not a layer part.
  std::string notAPart = bytes.substr(0, kFirstNameLength);
  // The 17 bytes left out are the four of the length and the 13 of "CGridTestPart". In their place
  // go the length 11 and "CSortList2D", so only the class is wrong and the rest of the record
  // still lines up.
  notAPart += WithInt32At(std::string(4, '\0'), 0, 11) + "CSortList2D" + bytes.substr(kFirstNameLength + 17);
  CSortList2D copy;
  ASSERT_TRUE(copy.SetSize(640, 480));
  EXPECT_FALSE(ObjectFromBinary(&copy, notAPart));
}

TEST_F(SortList2DTest, AfterLoadReachesEveryPartOnce)
{
  FileThreeParts(m_grid);
  CGridTestPart::Events().clear();
  m_grid.AfterLoad();
  // "wide" stands in six cells, so the walk has to remember which parts it has already told.
  EXPECT_EQ(Sorted(EventsNamed("after-load")), (std::vector<std::string>{"derived", "small", "wide"}));
}

TEST(SortList2DDeathTest, AnUnregisteredPartClassIsFatal)
{
  // The block runs in a process of its own, so the fatal exit ends that one and not the test
  // program. A class nobody registered is fatal, while a registered one that isn't a part is
  // skipped in text and refused in binary form.
  EXPECT_EXIT(
      {
        CSortList2D grid;
        grid.SetSize(64, 64);
        ObjectFromText(&grid, "CSortList2D\r\n{\r\n\tLevel Part=CNoSuchGridPart\r\n\t{\r\n\t}\r\n}\r\n");
      },
      testing::ExitedWithCode(255), "unknown ClassType");
  // Builds the binary record by hand: tag and signature in the first eight bytes, the count 1 at
  // 8, the name length 15 at 12, then the name and sixteen zero bytes. The signature is taken from
  // the class itself, so reading gets as far as the unknown name.
  EXPECT_EXIT(
      {
        CSortList2D grid;
        grid.SetSize(64, 64);
        std::string record(8, '\0');
        const float tag = 26.0f;
        const float signature = CSortList2D::GetStaticClassInfo()->GetVersion();
        std::memcpy(&record[0], &tag, 4);
        std::memcpy(&record[4], &signature, 4);
        record += WithInt32At(std::string(8, '\0'), 0, 1);
        record = WithInt32At(record, 12, 15) + "CNoSuchGridPart" + std::string(16, '\0');
        ObjectFromBinary(&grid, record);
      },
      testing::ExitedWithCode(255), "unknown ClassType");
}
} // namespace
