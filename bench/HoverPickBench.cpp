// The hover pick of one player on a map of 1,000 still parts: the sorting
// grid's few candidates around the cursor file their draw items and the four
// passes run, beside a naive pick that files the draw items of every part of
// the map. The grid's candidate query alone is measured beside a
// Boost.Geometry R-tree (quadratic, 16 per node) over the same bounds. The
// cursor points are spread over the map, one per iteration. Before timing,
// both picks choose the same part at every point and both queries find the
// same parts.

#include "core/FileHandle.h"
#include "core/GameApplication.h"
#include "core/ObjectPointerList.h"
#include "core/PathResolver.h"
#include "core/TempList.h"
#include "game/input/HoverPick.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "graphics/RunLengthEncoder.h"
#include "kernel/DrawItem.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/SortedPartList.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using SBoostPoint = bg::model::point<int, 2, bg::cs::cartesian>;
using SBoostBox = bg::model::box<SBoostPoint>;
using CBoostTree = bgi::rtree<std::pair<SBoostBox, CLayerPart*>, bgi::quadratic<16>>;

constexpr int kParts = 1000;
constexpr int kMapWidth = 4096;
constexpr int kMapHeight = 4096;
// Each benchmark walks the points by a running index modulo 256, so iteration 256 is back at point
// 0 and a long run weighs them almost evenly.
constexpr int kPoints = 256;

// Paints the pixels straight into a 16-bit frame, run-length encodes them, then makes the frame
// the single one of a new sequence. The pixels have to be complete before the encoding, which
// works from what the frame holds at that moment.
CRotationSequence* SpriteSequence(int width, int height)
{
  auto* sequence = new CRotationSequence();
  sequence->ResetProperties();
  auto* frame = new CFrame();
  frame->Create(width, height, 16);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(frame->GetPixelAddress(0, y));
    for (int x = 0; x < width; ++x) {
      // Zero pixels form diagonal stripes: x = 0, 5, 10 in row 0, x = 4, 9, 14 in row 1. Each row
      // therefore breaks into runs of at most four nonzero pixels. 0x7BEF is odd already, so the
      // "| 1" leaves it unchanged.
      row[x] = (x + y) % 5 == 0 ? 0 : static_cast<std::uint16_t>(0x7BEF | 1);
    }
  }
  SRunLengthOptions options;
  EncodeFrameRunLength(*frame, options);
  // For the 32 x 40 sprite these are -16 and -40, which puts the middle of its bottom edge at the
  // origin.
  frame->SetOffsets(-width / 2, -height);
  sequence->AddFrame(frame);
  sequence->SetPropertyFromText("Num Rotations", "1", nullptr);
  sequence->ApplyOffsets();
  return sequence;
}

// The world shared by the four benchmarks: the same crates stand in the layer, in the R-tree and
// in a plain list. The application is declared first, so it is built before the frame and the
// layer and destroyed after them.
struct SScene {
  CGameApplication application{1.0f / 90, 1.0f / 30, 1.0f / 6};
  std::filesystem::path folder;
  CFrame backBuffer;
  std::unique_ptr<CLayer> layer;
  std::vector<CLayerPart*> parts;
  std::vector<SIntPair> points;
  CBoostTree tree;

  SScene()
  {
    application.SetScreenBitDepth(16);
    // The random suffix keeps two runs at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("tavrel-hover-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    // The cache path below is relative, so the scratch folder must be current, and paths resolved
    // earlier forgotten, before the model is written.
    std::filesystem::current_path(folder);
    SetBaseFolder(".");
    ForgetResolvedPaths();
    CModel model;
    model.ResetProperties();
    model.SetModelName("Crate");
    model.AddSequence("Idle", SpriteSequence(32, 40));
    WriteCacheFile(&model, "Cache/Models/Crate.mdl16");
    const char* names[] = {"None", "Crate"};
    // The position in this list is the model index: "Crate" is entry 1, the number given to
    // SetModel below.
    GetModelTable().SetEntries(names, 2);

    backBuffer.Create(640, 480, 16);
    layer = std::make_unique<CLayer>(&backBuffer);
    layer->GetRecord().SetSize(kMapWidth, kMapHeight);
    // The fixed seed gives one build the same crates and points in every run, so timings can be
    // compared.
    std::mt19937 random(11);
    for (int i = 0; i < kParts; ++i) {
      auto* crate = new CEntityBase();
      crate->SetModel(1);
      crate->SetPosition(static_cast<float>(random() % kMapWidth), static_cast<float>(random() % kMapHeight));
      layer->AddPart(crate);
      parts.push_back(crate);
      CRect bounds;
      crate->GetBounds(bounds, ShapeKindAppearance, 0);
      // The bounds' right and bottom are exclusive and a box corner is inclusive, hence the - 1: a
      // crate from left 100 to right 132 is stored as 100 to 131. Without it the tree would also
      // report crates that only touch the query.
      tree.insert(
          {SBoostBox(SBoostPoint(bounds.left, bounds.top), SBoostPoint(bounds.right - 1, bounds.bottom - 1)), crate});
    }
    // Half the points on a part, half anywhere.
    for (int i = 0; i < kPoints; ++i) {
      // Even i run from 0 to 254, below the 1,000 parts, so each of these points takes a different
      // crate and aims at the centre of its bounds.
      if (i % 2 == 0) {
        CRect bounds;
        parts[static_cast<std::size_t>(i) % parts.size()]->GetBounds(bounds, ShapeKindAppearance, 0);
        points.push_back(SIntPair{static_cast<std::int32_t>((bounds.left + bounds.right) / 2),
                                  static_cast<std::int32_t>((bounds.top + bounds.bottom) / 2)});
      } else {
        points.push_back(SIntPair{static_cast<std::int32_t>(random() % kMapWidth),
                                  static_cast<std::int32_t>(random() % kMapHeight)});
      }
    }
  }

  ~SScene()
  {
    // Members die only after this body, so the layer is dropped by hand while its folder still
    // exists.
    layer.reset();
    // Some platforms refuse to delete the current folder, so the process steps out of it first.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::error_code error;
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program.
    std::filesystem::remove_all(folder, error);
  }
};

// Built on the first call and kept until the program exits, so the set-up is paid once and stays
// outside the timed loops.
SScene& Scene()
{
  static SScene scene;
  return scene;
}

bool PicksAgree(SScene& scene);

void GridHoverPick(benchmark::State& state)
{
  SScene& scene = Scene();
  if (!PicksAgree(scene)) {
    state.SkipWithError("the grid's pick and the naive pick differ");
    return;
  }
  CHoverPick pick;
  std::size_t i = 0;
  for (auto _ : state) {
    const SIntPair& point = scene.points[i++ % scene.points.size()];
    benchmark::DoNotOptimize(pick.PickInLayer(*scene.layer, point.x, point.y));
  }
}
BENCHMARK(GridHoverPick);

// Every part files its items for the whole map, then the same passes.
class CNaivePicker
{
public:
  CLayerPart* PickAt(SScene& scene, const SIntPair& point)
  {
    const CRect everything(0, 0, kMapWidth, kMapHeight);
    // Draw items come from a shared pool, so the reset ends the use of those from the last pick.
    // Both lists are emptied as well before any part draws, or they would carry old items into
    // this pick.
    CEntityBase::ResetDrawItemPool();
    m_first.RemoveAll();
    m_second.RemoveAll();
    for (CLayerPart* part : scene.parts) {
      int extra[3] = {0, 0, 0};
      part->Draw(&m_first, &m_second, everything, 0, extra);
    }
    m_second.Sort();
    m_first.Sort();
    // Clearing keeps the capacity, so later picks seldom allocate. The copies keep the sorted
    // order, which is the order the passes receive.
    m_firstItems.clear();
    m_secondItems.clear();
    for (CDrawItem* item : m_first) {
      m_firstItems.push_back(item);
    }
    for (CDrawItem* item : m_second) {
      m_secondItems.push_back(item);
    }
    return m_pick.Pick(point.x, point.y, m_firstItems, m_secondItems);
  }

private:
  CSortedPartList m_first;
  CSortedPartList m_second;
  std::vector<CDrawItem*> m_firstItems;
  std::vector<CDrawItem*> m_secondItems;
  CHoverPick m_pick;
};

bool PicksAgree(SScene& scene)
{
  // The check runs once and its answer is kept, since the library may call a benchmark function
  // several times to settle its iteration count. Later calls ignore their argument, which is
  // harmless with a single scene.
  static const bool agree = [&scene] {
    CHoverPick grid;
    CNaivePicker naive;
    int picked = 0;
    for (const SIntPair& point : scene.points) {
      CLayerPart* part = grid.PickInLayer(*scene.layer, point.x, point.y);
      // What is compared is the part, not a draw item, so the result of the first pick stays valid
      // when the naive pick resets the pool.
      if (part != naive.PickAt(scene, point)) {
        return false;
      }
      picked += part != nullptr;
    }
    // Two picks that found nothing at all 256 points would agree too, so at least one hit is
    // required.
    return picked > 0;
  }();
  return agree;
}

void NaiveHoverPick(benchmark::State& state)
{
  SScene& scene = Scene();
  if (!PicksAgree(scene)) {
    state.SkipWithError("the grid's pick and the naive pick differ");
    return;
  }
  CNaivePicker naive;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(naive.PickAt(scene, scene.points[i++ % scene.points.size()]));
  }
}
BENCHMARK(NaiveHoverPick);

// The 4 x 4 pixels around the point: the grid's rectangle ends are
// exclusive, the R-tree's box corners inclusive.
std::vector<CLayerPart*> GridCandidates(SScene& scene, const SIntPair& point)
{
  // Point (100, 50) gives 99 to 103 by 49 to 53, ends excluded: pixels 99 to 102 and 49 to 52.
  const CRect rect(point.x - 1, point.y - 1, point.x + 3, point.y + 3);
  CTempList parts;
  BorrowTempList(parts);
  scene.layer->QueryParts(*parts, &rect, ShapeKindAppearance, 0, LayerPartNeverPicked, 0);
  std::vector<CLayerPart*> found;
  for (std::uint32_t i = 0; i < parts->GetCount(); ++i) {
    found.push_back(parts->GetPartAs<CLayerPart>(i));
  }
  return found;
}

// Hits are appended to what the vector already holds, so the caller has to pass it empty.
void RTreeCandidates(SScene& scene, const SIntPair& point, std::vector<std::pair<SBoostBox, CLayerPart*>>& found)
{
  const SBoostBox box(SBoostPoint(point.x - 1, point.y - 1), SBoostPoint(point.x + 2, point.y + 2));
  scene.tree.query(bgi::intersects(box), std::back_inserter(found));
}

bool CandidatesAgree(SScene& scene)
{
  static const bool agree = [&scene] {
    std::size_t total = 0;
    for (const SIntPair& point : scene.points) {
      std::vector<CLayerPart*> grid = GridCandidates(scene, point);
      std::vector<std::pair<SBoostBox, CLayerPart*>> hits;
      RTreeCandidates(scene, point, hits);
      std::vector<CLayerPart*> tree;
      for (const auto& hit : hits) {
        tree.push_back(hit.second);
      }
      // The two structures report in orders of their own. Sorting by address makes the comparison
      // one of content, and a part reported twice by one side still shows as a difference.
      std::sort(grid.begin(), grid.end());
      std::sort(tree.begin(), tree.end());
      if (grid != tree) {
        return false;
      }
      total += grid.size();
    }
    return total > 0;
  }();
  return agree;
}

void GridCandidateQuery(benchmark::State& state)
{
  SScene& scene = Scene();
  if (!CandidatesAgree(scene)) {
    state.SkipWithError("the grid and the R-tree find different candidates");
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const SIntPair& point = scene.points[i++ % scene.points.size()];
    // The query is written out here instead of calling GridCandidates, so that copying the hits
    // into a vector is not timed.
    const CRect rect(point.x - 1, point.y - 1, point.x + 3, point.y + 3);
    CTempList parts;
    BorrowTempList(parts);
    scene.layer->QueryParts(*parts, &rect, ShapeKindAppearance, 0, LayerPartNeverPicked, 0);
    benchmark::DoNotOptimize(parts->GetCount());
  }
}
BENCHMARK(GridCandidateQuery);

void BoostRTreeCandidateQuery(benchmark::State& state)
{
  SScene& scene = Scene();
  if (!CandidatesAgree(scene)) {
    state.SkipWithError("the grid and the R-tree find different candidates");
    return;
  }
  // Kept outside the loop so that its memory is reused between queries.
  std::vector<std::pair<SBoostBox, CLayerPart*>> found;
  std::size_t i = 0;
  for (auto _ : state) {
    found.clear();
    RTreeCandidates(scene, scene.points[i++ % scene.points.size()], found);
    benchmark::DoNotOptimize(found.size());
  }
}
BENCHMARK(BoostRTreeCandidateQuery);

} // namespace
