// Terrain drawing: 64 x 64 ground tiles in three overlapping layers with
// opaque polygons on top, drawn front to back into the span buffer frame
// (each pixel painted once, then copied out) beside plain back-to-front
// overdraw of the same scene into a memory frame. Both give the same picture
// (checked once before timing).

#include "graphics/DefaultBlitter.h"
#include "graphics/RasterPolygon.h"
#include "graphics/SpanBufferFrame.h"
#include "graphics/TileBlitters.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace
{

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Both drawing paths share this one list: the span path walks it forwards, the overdraw path
// backwards. The closures keep the addresses of the scene and its textures, so a copied or moved
// scene would leave them pointing at the old object.
struct SScene {
  CFrame textures[3];
  std::vector<std::function<void(CFrameInterface&)>> nearestFirst;

  SScene()
  {
    // A fixed seed gives the same texels and polygon positions on each run, so timings stay
    // comparable.
    std::mt19937 random(4);
    for (CFrame& texture : textures) {
      texture.Create(64, 64, 16);
      auto* p = reinterpret_cast<std::uint16_t*>(texture.GetPixelData());
      for (int i = 0; i < 64 * 64; ++i) {
        p[i] = static_cast<std::uint16_t>(random());
      }
    }
    // Nearest first: polygons, then the three tile layers, the farthest last.
    for (int i = 0; i < 40; ++i) {
      // The corner may lie anywhere on the screen, so a polygon can cross an edge: x = 639 reaches
      // 689, and x = 0 reaches -10.
      const float x = static_cast<float>(random() % kWidth), y = static_cast<float>(random() % kHeight);
      nearestFirst.push_back([this, x, y](CFrameInterface& frame) {
        CRasterPolygon polygon;
        polygon.fillType = RasterFillTexture;
        polygon.texture = &textures[0];
        polygon.SetPoints({{x, y}, {x + 50.0f, y + 10.0f}, {x + 30.0f, y + 45.0f}, {x - 10.0f, y + 30.0f}});
        RasterizePolygon(polygon, &frame);
      });
    }
    for (int layer = 0; layer < 3; ++layer) {
      // Layers sit 0, 21 and 42 pixels down and right. Starting at tile -1 fills the strip this
      // opens: in the last layer that tile spans -22 to 42. With 9 rows of 12 tiles, each layer
      // adds 108 draws.
      const int shift = 21 * layer;
      for (int ty = -1; ty <= kHeight / 64; ++ty) {
        for (int tx = -1; tx <= kWidth / 64; ++tx) {
          const CRect dest(tx * 64 + shift, ty * 64 + shift, tx * 64 + shift + 64, ty * 64 + shift + 64);
          CFrame* texture = &textures[layer];
          nearestFirst.push_back([texture, dest](CFrameInterface& frame) {
            frame.Blit(texture, CRect(0, 0, 64, 64), dest, &MaskedTileBlitter());
          });
        }
      }
    }
  }
};

SScene& Scene()
{
  static SScene scene;
  return scene;
}

void DrawThroughSpans(CSpanBufferFrame& spans, CFrame& screen)
{
  spans.BeginFrame();
  for (const auto& draw : Scene().nearestFirst) {
    draw(spans);
  }
  // Must come after the last draw and before the copy below, which reads the finished picture.
  spans.Flush();
  screen.Blit(&spans, CRect(0, 0, kWidth, kHeight), CRect(0, 0, kWidth, kHeight), &DefaultBlitter());
}

void DrawBackToFront(CFrame& screen)
{
  const auto& items = Scene().nearestFirst;
  // The screen is reused between iterations, so pixels no draw writes would otherwise keep old
  // contents.
  screen.FillBytes(0);
  // Farthest first, so the nearest item is written last and stays on top.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    (*it)(screen);
  }
}

std::vector<std::uint8_t> PixelsOf(const CFrame& screen)
{
  std::vector<std::uint8_t> pixels;
  // Row by row, taking only the 1280 visible bytes, so any padding between rows stays out of the
  // comparison.
  for (int y = 0; y < kHeight; ++y) {
    const std::uint8_t* row = screen.GetPixelAddress(0, y);
    pixels.insert(pixels.end(), row, row + kWidth * 2);
  }
  return pixels;
}

// One frame each way gives the same picture.
bool PicturesAgree()
{
  // The static runs the check once for both benchmarks, and also builds the scene before either
  // timed loop.
  static const bool agree = [] {
    CSpanBufferFrame spans;
    spans.Create(kWidth, kHeight, 16);
    CFrame fromSpans;
    fromSpans.Create(kWidth, kHeight, 16);
    DrawThroughSpans(spans, fromSpans);
    CFrame overdrawn;
    overdrawn.Create(kWidth, kHeight, 16);
    DrawBackToFront(overdrawn);
    return PixelsOf(fromSpans) == PixelsOf(overdrawn);
  }();
  return agree;
}

void Terrain_SpanBuffer(benchmark::State& state)
{
  if (!PicturesAgree()) {
    state.SkipWithError("the span buffer and the overdraw draw different pictures");
    return;
  }
  // Frames are created outside the loop, so their allocation is not timed.
  CSpanBufferFrame spans;
  spans.Create(kWidth, kHeight, 16);
  CFrame screen;
  screen.Create(kWidth, kHeight, 16);
  for (auto _ : state) {
    DrawThroughSpans(spans, screen);
    benchmark::ClobberMemory();
  }
}

void Terrain_Overdraw(benchmark::State& state)
{
  if (!PicturesAgree()) {
    state.SkipWithError("the span buffer and the overdraw draw different pictures");
    return;
  }
  CFrame screen;
  screen.Create(kWidth, kHeight, 16);
  for (auto _ : state) {
    DrawBackToFront(screen);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(Terrain_SpanBuffer);
BENCHMARK(Terrain_Overdraw);

} // namespace
