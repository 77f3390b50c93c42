// The saved game's thumbnail: a 640x480 RGB565 view scaled to 160x120 with
// the filtered blitter (its SSE2 form, and the plain form it must match),
// beside pixman's bilinear filter scaling the same
// pixels (SDL's linear stretch takes only 32-bit surfaces), and beside
// pixman's separable convolution with the same cubic widened to the scale,
// which does the filter's own work (bilinear reads only 2 x 2 pixels per
// output whatever the scale).

#include "graphics/Frame.h"
#include "graphics/Rect.h"
#include "graphics/ResampleBlitter.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
constexpr int kThumbnailWidth = 160;
constexpr int kThumbnailHeight = 120;

// A view with detail at every scale, so that the filter has work to do.
void FillView(CFrame& view)
{
  view.Create(kViewWidth, kViewHeight, 16);
  for (int y = 0; y < kViewHeight; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(view.GetPixelAddress(0, y));
    for (int x = 0; x < kViewWidth; ++x) {
      row[x] = static_cast<std::uint16_t>((x * 7 + y * 13) ^ (x * y));
    }
  }
}

// A 16-bit frame's pixels as a pixman image: a frame's pitch counts pixels,
// pixman takes a row's bytes.
pixman_image_t* WrapFrame(CFrame& frame)
{
  constexpr int kBytesPerPixel = 2;
  return pixman_image_create_bits(PIXMAN_r5g6b5, frame.GetWidth(), frame.GetHeight(),
                                  reinterpret_cast<std::uint32_t*>(frame.GetPixelAddress(0, 0)),
                                  frame.GetPitch() * kBytesPerPixel);
}
} // namespace

void BM_SaveThumbnail(benchmark::State& state)
{
  CFrame view;
  FillView(view);
  // As the save screen makes it: a new frame, the view blitted into it.
  for (auto _ : state) {
    auto thumbnail = std::make_unique<CFrame>();
    thumbnail->Create(kThumbnailWidth, kThumbnailHeight, 16);
    thumbnail->Blit(&view, CRect(0, 0, kViewWidth, kViewHeight), CRect(0, 0, kThumbnailWidth, kThumbnailHeight),
                    &ResampleBlitter());
    benchmark::DoNotOptimize(thumbnail.get());
  }
  state.SetItemsProcessed(state.iterations() * kThumbnailWidth * kThumbnailHeight);
}
BENCHMARK(BM_SaveThumbnail);

void BM_SaveThumbnailPlainForm(benchmark::State& state)
{
  CFrame view;
  FillView(view);
  for (auto _ : state) {
    auto thumbnail = std::make_unique<CFrame>();
    thumbnail->Create(kThumbnailWidth, kThumbnailHeight, 16);
    ResampleFrame16(&view, thumbnail.get(), EResampleForm::Plain);
    benchmark::DoNotOptimize(thumbnail.get());
  }
  state.SetItemsProcessed(state.iterations() * kThumbnailWidth * kThumbnailHeight);
}
BENCHMARK(BM_SaveThumbnailPlainForm);

// The same work: a new frame each time, the view scaled into it with the
// filter set up by the argument.
void ScaleWithPixman(benchmark::State& state, bool convolution)
{
  CFrame view;
  FillView(view);
  pixman_image_t* source = WrapFrame(view);
  const double scaleX = static_cast<double>(kViewWidth) / kThumbnailWidth;
  const double scaleY = static_cast<double>(kViewHeight) / kThumbnailHeight;
  pixman_transform_t scale;
  pixman_transform_init_scale(&scale, pixman_double_to_fixed(scaleX), pixman_double_to_fixed(scaleY));
  pixman_image_set_transform(source, &scale);
  if (convolution) {
    int count = 0;
    pixman_fixed_t* parameters = pixman_filter_create_separable_convolution(
        &count, pixman_double_to_fixed(scaleX), pixman_double_to_fixed(scaleY), PIXMAN_KERNEL_IMPULSE,
        PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_CUBIC, PIXMAN_KERNEL_CUBIC, 4, 4);
    pixman_image_set_filter(source, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, parameters, count);
    std::free(parameters);
  } else {
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
  for (auto _ : state) {
    auto thumbnail = std::make_unique<CFrame>();
    thumbnail->Create(kThumbnailWidth, kThumbnailHeight, 16);
    pixman_image_t* dest = WrapFrame(*thumbnail);
    pixman_image_composite(PIXMAN_OP_SRC, source, nullptr, dest, 0, 0, 0, 0, 0, 0, kThumbnailWidth, kThumbnailHeight);
    pixman_image_unref(dest);
    benchmark::DoNotOptimize(thumbnail.get());
  }
  pixman_image_unref(source);
  state.SetItemsProcessed(state.iterations() * kThumbnailWidth * kThumbnailHeight);
}

void BM_SaveThumbnailPixmanBilinear(benchmark::State& state)
{
  ScaleWithPixman(state, false);
}
BENCHMARK(BM_SaveThumbnailPixmanBilinear);

void BM_SaveThumbnailPixmanCubicConvolution(benchmark::State& state)
{
  ScaleWithPixman(state, true);
}
BENCHMARK(BM_SaveThumbnailPixmanCubicConvolution);
