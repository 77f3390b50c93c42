// One update step of a 4097 x 4097 map holding 5,000 Active parts with one
// player's view: the record's step, which finds the parts near the widened
// view through the sorting grid and updates them, beside a plain scan of
// every part's bounds against the same widened view. Both run the grid's
// three update passes over a list of parts made afresh each step, so both
// update the same parts (about a ninth of the map): one step of each, on
// equal maps, is compared part by part before timing.

#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "core/TempList.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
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
  int GetUpdateCount() const { return m_updates; }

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

// A 640 x 480 view at (1800, 1800), widened by 75% on every side.
const std::vector<CRect>& ViewRects()
{
  static const std::vector<CRect> rects = {CRect(1800 - 480, 1800 - 360, 1800 + 1120, 1800 + 840)};
  return rects;
}

// The grid's own test of a part's bounds against a query rectangle: they
// share some area.
bool BoundsMeetView(CLayerPart& part)
{
  CRect bounds;
  if (!part.GetBounds(bounds, ShapeKindFullBounds, 0)) {
    return false;
  }
  for (const CRect& rect : ViewRects()) {
    if (std::max(bounds.left, rect.left) < std::min(bounds.right, rect.right) &&
        std::max(bounds.top, rect.top) < std::min(bounds.bottom, rect.bottom)) {
      return true;
    }
  }
  return false;
}

void StepThroughTheGrid(CLayer& layer)
{
  layer.GetRecord().UpdateParts(ViewRects(), kStep);
}

void StepScanningEveryPart(CLayer& layer, const std::vector<CLayerPart*>& parts)
{
  CTempList list;
  BorrowTempList(list);
  list->Reset();
  for (CLayerPart* part : parts) {
    if (BoundsMeetView(*part)) {
      list->Add(part);
    }
  }
  layer.GetGrid()->UpdateParts(*list, kStep);
}

// One step of each side on equal maps: the same parts updated, and some.
bool SidesUpdateTheSameParts()
{
  CLayer gridLayer;
  const std::vector<CLayerPart*> gridParts = FillMap(gridLayer);
  CLayer scanLayer;
  const std::vector<CLayerPart*> scanParts = FillMap(scanLayer);
  StepThroughTheGrid(gridLayer);
  StepScanningEveryPart(scanLayer, scanParts);
  int updated = 0;
  for (std::size_t i = 0; i < gridParts.size(); ++i) {
    const int count = static_cast<CBenchUpdatePart*>(gridParts[i])->GetUpdateCount();
    if (count != static_cast<CBenchUpdatePart*>(scanParts[i])->GetUpdateCount()) {
      return false;
    }
    updated += count;
  }
  return updated > 0;
}

void BM_StepNearOneView(benchmark::State& state)
{
  if (!SidesUpdateTheSameParts()) {
    state.SkipWithError("the grid's step and the scan update different parts");
    return;
  }
  CLayer layer;
  FillMap(layer);
  for (auto _ : state) {
    StepThroughTheGrid(layer);
  }
}
BENCHMARK(BM_StepNearOneView);

void BM_StepScanningEveryPart(benchmark::State& state)
{
  if (!SidesUpdateTheSameParts()) {
    state.SkipWithError("the grid's step and the scan update different parts");
    return;
  }
  CLayer layer;
  const std::vector<CLayerPart*> parts = FillMap(layer);
  for (auto _ : state) {
    StepScanningEveryPart(layer, parts);
  }
}
BENCHMARK(BM_StepScanningEveryPart);
} // namespace
