// Triangle fills per second: the polygon rasteriser beside cairo filling the
// same triangles on an RGB16_565 surface with antialiasing off, solid and
// textured (a 64 x 64 texture repeated from the origin).

#include "graphics/Frame.h"
#include "graphics/RasterPolygon.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{

// Draws one fixed list of random triangles through two renderers and reports the rate. Each side
// makes its own 640 x 480 16-bit target and fills its own 64 x 64 texture from the same seed, so
// shapes and texels match. One iteration draws the whole list, and the four registered functions
// only choose the side and the fill.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct STriangle {
  float x[3];
  float y[3];
};

const std::vector<STriangle>& Triangles()
{
  // Built on the first call and kept, so both sides walk the same 1000 triangles; the fixed seed
  // repeats them from run to run.
  static const std::vector<STriangle> triangles = [] {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> px(0.0f, kWidth), py(0.0f, kHeight), size(8.0f, 60.0f);
    std::vector<STriangle> list(1000);
    for (STriangle& t : list) {
      const float cx = px(random), cy = py(random), s = size(random);
      // Each corner falls within s of the centre on both axes, so a triangle can leave the target:
      // a centre at x = 630 with s = 60 reaches up to 690.
      for (int k = 0; k < 3; ++k) {
        t.x[k] = cx + s * std::uniform_real_distribution<float>(-1.0f, 1.0f)(random);
        t.y[k] = cy + s * std::uniform_real_distribution<float>(-1.0f, 1.0f)(random);
      }
    }
    return list;
  }();
  return triangles;
}

// The stride is in bytes and a pixel takes two: with a stride of 128, pixel (3, 2) starts at byte
// 2 * 128 + 2 * 3 = 262.
void FillTexture(std::uint8_t* pixels, int stride)
{
  std::mt19937 random(2);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const auto v = static_cast<std::uint16_t>(random());
      std::memcpy(pixels + y * stride + 2 * x, &v, 2);
    }
  }
}

void Ours(benchmark::State& state, bool textured)
{
  CFrame frame, texture;
  frame.Create(kWidth, kHeight, 16);
  texture.Create(64, 64, 16);
  // 128 is 64 pixels of two bytes, so this relies on the frame's rows having no padding; the cairo
  // side asks for its stride instead.
  FillTexture(texture.GetPixelData(), 128);
  CRasterPolygon polygon;
  // Fill and texture are set once for the whole run; only the corners change per triangle.
  polygon.fillType = textured ? RasterFillTexture : RasterFillBlack;
  polygon.texture = &texture;
  for (auto _ : state) {
    for (const STriangle& t : Triangles()) {
      polygon.Clear();
      for (int k = 0; k < 3; ++k) {
        polygon.AddPoint(t.x[k], t.y[k]);
      }
      RasterizePolygon(polygon, &frame);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Triangles().size()));
}

void Cairo(benchmark::State& state, bool textured)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_surface_t* texture = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, 64, 64);
  // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards, or it
  // may go on using stale contents.
  cairo_surface_flush(texture);
  FillTexture(cairo_image_surface_get_data(texture), cairo_image_surface_get_stride(texture));
  cairo_surface_mark_dirty(texture);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(texture);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  if (textured) {
    cairo_set_source(cr, pattern);
  } else {
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  }
  for (auto _ : state) {
    for (const STriangle& t : Triangles()) {
      cairo_move_to(cr, t.x[0], t.y[0]);
      cairo_line_to(cr, t.x[1], t.y[1]);
      cairo_line_to(cr, t.x[2], t.y[2]);
      cairo_close_path(cr);
      // cairo_fill also clears the path, so the next triangle starts from an empty one.
      cairo_fill(cr);
    }
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  // Items are triangles: 10 iterations count as 10,000.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Triangles().size()));
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(texture);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void SolidTriangles_Rasteriser(benchmark::State& state)
{
  Ours(state, false);
}
void SolidTriangles_Cairo(benchmark::State& state)
{
  Cairo(state, false);
}
void TexturedTriangles_Rasteriser(benchmark::State& state)
{
  Ours(state, true);
}
void TexturedTriangles_Cairo(benchmark::State& state)
{
  Cairo(state, true);
}

BENCHMARK(SolidTriangles_Rasteriser);
BENCHMARK(SolidTriangles_Cairo);
BENCHMARK(TexturedTriangles_Rasteriser);
BENCHMARK(TexturedTriangles_Cairo);

} // namespace
