// One step of 300 area triggers (touching and any-touching, oval and
// polygon, 75 of each) over 3,000 parts that move every step, on a
// 2048 x 2048 layer: the triggers' own grid queries beside a naive test of
// every trigger against every part, and beside the same area queries on a
// Boost.Geometry R-tree (quadratic, 16 per node) rebuilt from the moved
// parts. All three move the parts the same way and apply the same exact
// shape tests; only the search for candidates differs.

#include "BenchModels.h"

#include "core/FastMath.h"
#include "graphics/Polygon2D.h"
#include "graphics/Rect.h"
#include "kernel/Layer.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "scripting/triggers/AnyTouchingOvalTriggerAI.h"
#include "scripting/triggers/AnyTouchingPolygonTriggerAI.h"
#include "scripting/triggers/OvalArea.h"
#include "scripting/triggers/TouchingOvalTriggerAI.h"
#include "scripting/triggers/TouchingPolygonTriggerAI.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace
{
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

// Kept centrally because the grid, the naive test and the R-tree must work on the same sizes. With
// kRadius 40 and kRatio about 0.713 an oval reaches 40 pixels sideways and about 28.5 up and down.
constexpr int kSide = 2048;
constexpr int kPartCount = 3000;
constexpr int kTriggersPerKind = 75;
constexpr float kPartHalf = 4.0f;
constexpr float kRadius = 40.0f;
constexpr float kRatio = 0.71276593f;
constexpr float kZoneHalf = 32.0f;
// Set on every moving part but on no trigger owner. The any-touching triggers take it as their
// mask.
constexpr std::uint32_t kPlayer = 0x1;
constexpr std::uint32_t kLive = LayerPartActive | LayerPartVisible | LayerPartCollideable;

// The pointers are borrowed: nothing is deleted through them. The oval flag picks both the exact
// test in CountInside and the search box in AreaOf.
struct STrigger {
  CFreeRangePoly* owner;
  CAIBase* ai;
  bool oval;
};

// The layer, its moving parts and the trigger owners with their AIs.
class CTriggerField
{
public:
  CTriggerField()
  {
    InitMathTables();
    m_layer.GetRecord().SetSize(kSide, kSide);
    m_layer.GetRecord().GetParts().SetSize(kSide, kSide);
    std::mt19937 random(27);
    // The 64-pixel margin leaves room for MoveParts: a part strays at most 46.5 pixels from its
    // start along either axis and reaches 4 more, so it stays at least 13.5 pixels inside the
    // layer.
    std::uniform_real_distribution<float> place(64.0f, kSide - 64.0f);
    for (int i = 0; i < kPartCount; ++i) {
      CFreeRangePoly* part = MakeBoxPart(place(random), place(random), kPartHalf, kPartHalf, kLive | kPlayer);
      m_layer.AddPart(part);
      m_parts.push_back(part);
    }
    for (int kind = 0; kind < 4; ++kind) {
      for (int i = 0; i < kTriggersPerKind; ++i) {
        CFreeRangePoly* owner = MakeBoxPart(place(random), place(random), kZoneHalf, kZoneHalf, LayerPartActive);
        m_layer.AddPart(owner);
        CAIBase* ai = nullptr;
        // Each AI is set up through its concrete type before it is kept as a CAIBase. The touching
        // kinds choose who sets them off by four booleans, the any-touching kinds by a flag mask.
        if (kind == 0) {
          auto* oval = new CTouchingOvalTriggerAI();
          oval->SetXRadius(kRadius);
          oval->SetTriggeredBy(true, false, false, false);
          ai = oval;
        } else if (kind == 1) {
          auto* polygon = new CTouchingPolygonTriggerAI();
          polygon->SetTriggeredBy(true, false, false, false);
          ai = polygon;
        } else if (kind == 2) {
          auto* any = new CAnyTouchingOvalTriggerAI();
          any->SetXRadius(kRadius);
          any->SetTriggeredBy(kPlayer);
          ai = any;
        } else {
          auto* any = new CAnyTouchingPolygonTriggerAI();
          any->SetTriggeredBy(kPlayer);
          ai = any;
        }
        owner->AddAI(ai);
        // Kinds 0 and 2 are the ovals. This must match the branches above, or the naive and R-tree
        // runs would apply the wrong shape test.
        m_triggers.push_back({owner, ai, kind == 0 || kind == 2});
      }
    }
  }

  // Every part takes a small step of its own; the same steps in every run.
  void MoveParts()
  {
    // Over 64 calls dx is 1.5 for 32 and -1.5 for 32, so the parts return to their starts, float
    // rounding aside, however long a run lasts.
    m_tick = (m_tick + 1) % 64;
    const float dx = m_tick < 32 ? 1.5f : -1.5f;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
      SFloatPair centre;
      m_parts[i]->GetCenter(centre);
      // The two low bits of the index choose one of four diagonals: with dx 1.5, part 0 moves by
      // (-1.5, -1.5) and part 1 by (1.5, -1.5).
      m_parts[i]->MoveCenterTo(centre.x + ((i & 1) != 0 ? dx : -dx), centre.y + ((i & 2) != 0 ? dx : -dx));
    }
  }

  // What every trigger's exact test finds among the candidates.
  static int CountInside(const STrigger& trigger, const std::vector<CLayerPart*>& candidates)
  {
    SFloatPair centre;
    trigger.owner->GetCenter(centre);
    int found = 0;
    for (CLayerPart* part : candidates) {
      if (trigger.oval ? OvalArea::Contains(part, centre, kRadius, kRatio, 1.0f / kRatio)
                       : PartShapesOverlap(trigger.owner, part)) {
        ++found;
      }
    }
    return found;
  }

  // Gives the whole-pixel box to search. It may be larger than the shape, since CountInside drops
  // the extra candidates, but must not be smaller.
  static void AreaOf(const STrigger& trigger, CRect& area)
  {
    trigger.owner->GetBounds(area, ShapeKindShape, 0);
    if (trigger.oval) {
      SFloatPair centre;
      trigger.owner->GetCenter(centre);
      // The oval is wider than its owner's box (40 against 32), so that box would miss parts. The
      // casts round down, as the coordinates are positive here, and the + 1 covers the fraction:
      // centre (100, 200) gives 60, 171, 141, 229.
      area = CRect(static_cast<int>(centre.x - kRadius), static_cast<int>(centre.y - kRadius * kRatio),
                   static_cast<int>(centre.x + kRadius) + 1, static_cast<int>(centre.y + kRadius * kRatio) + 1);
    }
  }

  CLayer m_layer;
  std::vector<CLayerPart*> m_parts;
  std::vector<STrigger> m_triggers;
  int m_tick = 0;
};

CTriggerField& Field()
{
  // Built on the first call, which each benchmark makes before its timed loop. Later runs carry on
  // from the positions and tick the last one left.
  static CTriggerField field;
  return field;
}

void BM_TriggersOnTheGrid(benchmark::State& state)
{
  CTriggerField& field = Field();
  for (auto _ : state) {
    field.MoveParts();
    for (const STrigger& trigger : field.m_triggers) {
      // Times all that Update does, while the other two benchmarks only count hits.
      trigger.ai->Update(trigger.owner, 0.1f);
    }
  }
}
BENCHMARK(BM_TriggersOnTheGrid)->Unit(benchmark::kMicrosecond);

void BM_TriggersNaiveAllPairs(benchmark::State& state)
{
  CTriggerField& field = Field();
  for (auto _ : state) {
    field.MoveParts();
    int found = 0;
    for (const STrigger& trigger : field.m_triggers) {
      // 300 triggers times 3,000 parts make 900,000 exact tests a step.
      found += CTriggerField::CountInside(trigger, field.m_parts);
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_TriggersNaiveAllPairs)->Unit(benchmark::kMicrosecond);

using BoostPoint = bg::model::point<int, 2, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostValue = std::pair<BoostBox, CLayerPart*>;

void BM_TriggersOnABoostRTree(benchmark::State& state)
{
  CTriggerField& field = Field();
  // Declared outside the loop so that clearing them keeps their memory from step to step.
  std::vector<BoostValue> values;
  std::vector<BoostValue> hits;
  std::vector<CLayerPart*> candidates;
  for (auto _ : state) {
    field.MoveParts();
    values.clear();
    for (CLayerPart* part : field.m_parts) {
      CRect bounds;
      part->GetBounds(bounds, ShapeKindShape, 0);
      values.emplace_back(BoostBox(BoostPoint(bounds.left, bounds.top), BoostPoint(bounds.right, bounds.bottom)), part);
    }
    // The tree holds copies of the boxes, which go stale once the parts move, so its building
    // belongs to the timed step.
    bgi::rtree<BoostValue, bgi::quadratic<16>> tree(values.begin(), values.end());
    int found = 0;
    for (const STrigger& trigger : field.m_triggers) {
      CRect area;
      CTriggerField::AreaOf(trigger, area);
      // The query appends, so hits left from the previous trigger would be counted again.
      hits.clear();
      tree.query(bgi::intersects(BoostBox(BoostPoint(area.left, area.top), BoostPoint(area.right, area.bottom))),
                 std::back_inserter(hits));
      candidates.clear();
      for (const BoostValue& hit : hits) {
        candidates.push_back(hit.second);
      }
      found += CTriggerField::CountInside(trigger, candidates);
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_TriggersOnABoostRTree)->Unit(benchmark::kMicrosecond);

} // namespace
