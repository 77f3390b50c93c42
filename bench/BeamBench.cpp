// A 600-pixel diagonal beam rebuilt and drawn as a re-aimed beam is every
// frame (its 16-pixel bands cut anew, filed, and three antialiased lines
// drawn per band, each clipped to its band) into a 640x480 RGB565 frame,
// beside cairo stroking the same three antialiased one-pixel lines whole on
// an RGB16_565 surface. The two sides do not draw the same pixels (cairo
// covers each line with its own antialiasing, ours blends per band), so the
// pair is a comparison of cost only, not of equal work.

#include "core/FastMath.h"
#include "entities/EntityAnimatedLine.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "kernel/SortedPartList.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>

namespace
{

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// 424 across and 424 down: 600 pixels long.
constexpr float kFromX = 100.0f;
constexpr float kFromY = 20.0f;
constexpr float kToX = 524.0f;
constexpr float kToY = 444.0f;

void BM_RebuildAndDrawBeam(benchmark::State& state)
{
  InitMathTables();
  CFrame frame;
  frame.Create(kWidth, kHeight, 16);
  const CColor black(0, 0, 0, 255);
  frame.Fill(&black);
  CEntityAnimatedLine line;
  CSortedPartList list;
  const CRect clip(0, 0, kWidth, kHeight);
  for (auto _ : state) {
    line.SetLineCoords(kFromX, kFromY, kToX, kToY);
    list.RemoveAll();
    line.Draw(nullptr, &list, clip, 0, nullptr);
    for (CDrawItem* item : list) {
      item->Draw(&frame);
    }
    benchmark::ClobberMemory();
  }
  state.counters["bands"] = static_cast<double>(line.GetPieces().GetCount());
}
BENCHMARK(BM_RebuildAndDrawBeam);

void BM_CairoStrokeSameLines(benchmark::State& state)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_line_width(cr, 1.0);
  // The side lines lie one pixel to either side along the line's normal.
  const double length = std::sqrt((kToX - kFromX) * (kToX - kFromX) + (kToY - kFromY) * (kToY - kFromY));
  const double nx = (kToY - kFromY) / length;
  const double ny = -(kToX - kFromX) / length;
  auto stroke = [&](double offset, double r, double g, double b) {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_move_to(cr, kFromX + nx * offset, kFromY + ny * offset);
    cairo_line_to(cr, kToX + nx * offset, kToY + ny * offset);
    cairo_stroke(cr);
  };
  for (auto _ : state) {
    stroke(1.0, 205 / 255.0, 20 / 255.0, 25 / 255.0);
    stroke(-1.0, 205 / 255.0, 20 / 255.0, 25 / 255.0);
    stroke(0.0, 1.0, 200 / 255.0, 25 / 255.0);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoStrokeSameLines);

} // namespace
