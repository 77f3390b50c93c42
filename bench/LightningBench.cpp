// A lightning bolt of 100 pixels made and drawn as the layer draws it (the
// part generates its polyline from the shared generator, files its items and
// the items draw three antialiased lines per segment) beside drawing the same
// segments' lines straight into the frame. Both draw the same 64 bolts: the
// reference's are generated once beforehand from the same seed, and both
// pictures are compared once before timing.

#include "core/FastMath.h"
#include "core/Random.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "kernel/SortedPartList.h"
#include "world/LightningLayerPart.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{

constexpr int kBolts = 64;
constexpr std::uint32_t kSeed = 20261214;

struct SBoltScene {
  SBoltScene()
  {
    InitMathTables();
    frame.Create(640, 480, 16);
    const CColor black(0, 0, 0, 255);
    frame.Fill(&black);
    part.ResetProperties();
    part.SetPosition(200.0f, 200.0f);
    // 80 across and 60 down: 100 pixels long.
    part.SetXLength(80.0f);
    part.SetYLength(60.0f);
  }

  CFrame frame;
  CLightningLayerPart part;
  CSortedPartList list;
};

void DrawBolt(SBoltScene& scene)
{
  scene.list.RemoveAll();
  int extra[3] = {0, 0, 0};
  scene.part.Draw(nullptr, &scene.list, CRect(0, 0, 640, 480), 0, extra);
  for (CDrawItem* item : scene.list) {
    item->Draw(&scene.frame);
  }
}

bool PicturesAgree();

void BM_GenerateAndDrawBolt(benchmark::State& state)
{
  if (!PicturesAgree()) {
    state.SkipWithError("the bolt's items and the plain lines draw different pictures");
    return;
  }
  SBoltScene scene;
  const CRandom seeded(kSeed);
  for (auto _ : state) {
    GetSharedRandom().CopyFrom(seeded);
    for (int bolt = 0; bolt < kBolts; ++bolt) {
      DrawBolt(scene);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBolts);
}
BENCHMARK(BM_GenerateAndDrawBolt);

// The 64 bolts' points, generated from the seed as the part generates them.
std::vector<std::vector<SFloatPair>> GenerateBolts(SBoltScene& scene)
{
  GetSharedRandom().CopyFrom(CRandom(kSeed));
  std::vector<std::vector<SFloatPair>> bolts;
  for (int bolt = 0; bolt < kBolts; ++bolt) {
    scene.part.Generate();
    bolts.push_back(scene.part.GetPoints());
  }
  return bolts;
}

void DrawBoltsAsLines(SBoltScene& scene, const std::vector<std::vector<SFloatPair>>& bolts)
{
  const SFloatPair p = scene.part.GetPerpendicular();
  const CColor purple(103, 35, 166, 255);
  const CColor white(255, 255, 255, 255);
  for (const auto& points : bolts) {
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
      const SFloatPair& a = points[k];
      const SFloatPair& b = points[k + 1];
      scene.frame.DrawLineAntialiased(a.x + p.x, a.y + p.y, b.x + p.x, b.y + p.y, &purple);
      scene.frame.DrawLineAntialiased(a.x - p.x, a.y - p.y, b.x - p.x, b.y - p.y, &purple);
      scene.frame.DrawLineAntialiased(a.x, a.y, b.x, b.y, &white);
    }
  }
}

std::vector<std::uint8_t> PixelsOf(const CFrame& frame)
{
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < frame.GetHeight(); ++y) {
    const std::uint8_t* row = frame.GetPixelAddress(0, y);
    pixels.insert(pixels.end(), row, row + frame.GetWidth() * 2);
  }
  return pixels;
}

// The 64 bolts drawn once each way onto black frames give the same picture.
bool PicturesAgree()
{
  static const bool agree = [] {
    SBoltScene ours;
    GetSharedRandom().CopyFrom(CRandom(kSeed));
    for (int bolt = 0; bolt < kBolts; ++bolt) {
      DrawBolt(ours);
    }
    SBoltScene lines;
    DrawBoltsAsLines(lines, GenerateBolts(lines));
    return PixelsOf(ours.frame) == PixelsOf(lines.frame);
  }();
  return agree;
}

void BM_DrawSameSegmentsAsLines(benchmark::State& state)
{
  if (!PicturesAgree()) {
    state.SkipWithError("the bolt's items and the plain lines draw different pictures");
    return;
  }
  SBoltScene scene;
  const std::vector<std::vector<SFloatPair>> bolts = GenerateBolts(scene);
  for (auto _ : state) {
    DrawBoltsAsLines(scene, bolts);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBolts);
}
BENCHMARK(BM_DrawSameSegmentsAsLines);

} // namespace
