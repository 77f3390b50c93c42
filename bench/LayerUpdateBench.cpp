// One update step of a 4097 x 4097 map holding 5,000 Active parts with one
// player's view: the record's step, which updates only the parts near the
// widened view, beside updating every part of the map each step. Both run the
// grid's three update passes over a list of parts made afresh each step; the
// reference fills its list from a plain array of every part (the grid's own
// query of all parts re-marks the list before each of its 4,225 cells, which
// would make the reference slower than updating every part need be).

#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "core/TempList.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

// A small box that counts its updates, as cheap as a part can be.
class CBenchUpdatePart : public CLayerPart
{
  DECLARE_PERSISTENT(CBenchUpdatePart)
public:
  bool GetBounds(CRect& bounds, int, int) override
  {
    bounds = m_box;
    return true;
  }
  void Update(float) override { ++m_updates; }
  void SetBox(const CRect& box) { m_box = box; }

private:
  CRect m_box;
  int m_updates = 0;
};

IMPLEMENT_PERSISTENT(CBenchUpdatePart, 1.0f, CLayerPart)
void CBenchUpdatePart::DeclareProperties(CPropertyBuilder<CBenchUpdatePart>&) {}

namespace
{
constexpr int kPartCount = 5000;
constexpr std::int32_t kMapSide = 4097;
constexpr float kStep = 1.0f / 30.0f;

std::vector<CLayerPart*> FillMap(CLayer& layer)
{
  std::vector<CLayerPart*> parts;
  std::mt19937 random(17);
  std::uniform_int_distribution<std::int32_t> position(0, kMapSide - 64);
  std::uniform_int_distribution<std::int32_t> size(8, 64);
  for (int i = 0; i < kPartCount; ++i) {
    auto* part = new CBenchUpdatePart();
    const std::int32_t x = position(random);
    const std::int32_t y = position(random);
    part->SetBox(CRect(x, y, x + size(random), y + size(random)));
    part->SetFlags(LayerPartActive | LayerPartVisible);
    layer.AddPart(part);
    parts.push_back(part);
  }
  layer.GetRecord().SetHasBeginBeenCalled(true);
  return parts;
}

void BM_StepNearOneView(benchmark::State& state)
{
  CLayer layer;
  FillMap(layer);
  // A 640 x 480 view at (1800, 1800), widened by 75% on every side.
  const std::vector<CRect> rects = {CRect(1800 - 480, 1800 - 360, 1800 + 1120, 1800 + 840)};
  for (auto _ : state) {
    layer.GetRecord().UpdateParts(rects, kStep);
  }
}
BENCHMARK(BM_StepNearOneView);

void BM_StepUpdatingEveryPart(benchmark::State& state)
{
  CLayer layer;
  const std::vector<CLayerPart*> parts = FillMap(layer);
  for (auto _ : state) {
    CTempList list;
    BorrowTempList(list);
    list->Reset();
    for (CLayerPart* part : parts) {
      list->Add(part);
    }
    layer.GetGrid()->UpdateParts(*list, kStep);
  }
}
BENCHMARK(BM_StepUpdatingEveryPart);
} // namespace
