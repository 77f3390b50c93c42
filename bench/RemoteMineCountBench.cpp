// The remote mines' count of the placed mines: the parts named as the mine
// (blanks at the ends and case aside) that are active and visible, over three
// layers of 5,000 parts each, 30 of them mines. The count goes through each
// layer's grid and its name index, beside a std::unordered_multimap from the
// folded names to the parts that filters the same flags.

#include "core/StringUtil.h"
#include "graphics/Polygon2D.h"
#include "items/orvane/OrvaneRemoteMineInventoryItem.h"
#include "kernel/Layer.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PartNameIndex.h"
#include "kernel/map/SortList2D.h"
#include "world/LayerGame.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kSide = 4096;
constexpr int kLayerCount = 3;
constexpr int kPartsPerLayer = 5000;
constexpr int kMinesPerLayer = 10;
constexpr std::uint32_t kPlaced = LayerPartActive | LayerPartVisible;
const char* const kMineName = "Remote Mine";
// How the mines' names were typed by the map makers.
const char* const kMineSpellings[] = {"Remote Mine", " remote mine", "REMOTE MINE "};

CFreeRangePoly* MakePart(const std::string& name, float x, float y, std::uint32_t flags)
{
  auto* part = new CFreeRangePoly();
  part->ResetProperties();
  CPolygon2D box;
  box.InsertPoint(x - 4.0f, y - 4.0f, -1);
  box.InsertPoint(x + 4.0f, y - 4.0f, -1);
  box.InsertPoint(x + 4.0f, y + 4.0f, -1);
  box.InsertPoint(x - 4.0f, y + 4.0f, -1);
  box.Close();
  part->SetPolygon(box);
  part->AssignFlags(flags);
  part->SetName(name.c_str());
  return part;
}

class CMineField
{
public:
  CMineField()
  {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(16.0f, kSide - 16.0f);
    for (int l = 0; l < kLayerCount; ++l) {
      auto layer = std::make_unique<CLayer>();
      layer->GetRecord().SetSize(kSide, kSide);
      layer->GetRecord().GetParts().SetSize(kSide, kSide);
      for (int i = 0; i < kPartsPerLayer; ++i) {
        const bool mine = i < kMinesPerLayer;
        const std::string name = mine ? kMineSpellings[i % 3] : "Part " + std::to_string(i % 400);
        // Every third mine is not placed yet (hidden).
        const std::uint32_t flags = mine && i % 3 == 2 ? LayerPartActive : kPlaced;
        CFreeRangePoly* part = MakePart(name, place(random), place(random), flags);
        layer->AddPart(part);
        m_byName.emplace(CPartNameIndex::KeyOf(part->GetName(), std::strlen(part->GetName())), part);
      }
      m_game.GetLayerHolder().Add(layer.get());
      m_layers.push_back(std::move(layer));
    }
  }

  ~CMineField()
  {
    for (const auto& layer : m_layers) {
      m_game.GetLayerHolder().Remove(layer.get());
    }
  }

  CLayerGame& Game() { return m_game; }

  int CountByMap(const char* name) const
  {
    const auto [first, last] = m_byName.equal_range(CPartNameIndex::KeyOf(name, std::strlen(name)));
    int count = 0;
    for (auto at = first; at != last; ++at) {
      count += (at->second->GetFlags() & kPlaced) == kPlaced ? 1 : 0;
    }
    return count;
  }

private:
  CLayerGame m_game;
  std::vector<std::unique_ptr<CLayer>> m_layers;
  std::unordered_multimap<std::string, CLayerPart*> m_byName;
};

CMineField& Field()
{
  static CMineField field;
  return field;
}

void BM_RemoteMineRecount(benchmark::State& state)
{
  CMineField& field = Field();
  for (auto _ : state) {
    benchmark::DoNotOptimize(COrvaneRemoteMineInventoryItem::CountPlacedMines(&field.Game(), kMineName));
  }
  if (COrvaneRemoteMineInventoryItem::CountPlacedMines(&field.Game(), kMineName) != field.CountByMap(kMineName)) {
    state.SkipWithError("the two counts differ");
  }
}
BENCHMARK(BM_RemoteMineRecount);

void BM_RemoteMineRecountReference(benchmark::State& state)
{
  CMineField& field = Field();
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.CountByMap(kMineName));
  }
}
BENCHMARK(BM_RemoteMineRecountReference);
} // namespace
