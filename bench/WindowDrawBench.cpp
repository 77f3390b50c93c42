// The window toolkit's drawing. The window texture tiled over a 640x480
// RGB565 frame by the tiling blitter, beside pixman compositing the same
// texture with PIXMAN_REPEAT_NORMAL (goal: at most 1.0x). A dialog of 20
// controls (buttons, sliders, edit fields, labels, scroll bars) whose drawing
// does not change between frames, drawn with dirty-rect tracking (record,
// compare, replay inside the game view) beside the same controls drawn
// plainly (goal: at most 0.5x), with the game's view under the top third of
// the screen (in play) and with none (the menus); and the tracker's
// comparison of the recordings beside memcmp of the same bytes. Before
// timing, the tiling blitter's and pixman's screens, and each tracked
// dialog's screen and the plain one's after the same frames, are compared
// pixel for pixel.
// Measured (one core of a loaded machine, medians of 5): in play 0.45x, in
// the menus 0.28x; 0.51-0.64x and 0.31-0.43x before a line of text went to
// the frames as one run of glyphs (one record) and a bevel's edges as one
// run of remaps; 0.9x and 0.44x before the 8 controls under the game view
// were brought back from their learnt replays (ReplayPixelCache.h) and
// recording asked the frame's bounds through one proxy less; 1.7x and 1.4x
// before the records were written whole, replayed from their bytes and
// skipped where nothing drawn shows. Per frame (callgrind, 300 frames after
// the replays were learnt): tracked in play 260k instructions (341k before
// the runs), in the menus 164k (246k), drawing plainly 690k (714k).

#include "kit/ui/KitDialogScene.h"

#include "core/Stream.h"
#include "graphics/Frame.h"
#include "graphics/TileBlitters.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"
#include "ui/WindowResources.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kTextureSize = CKitDialogScene::kTextureSize;
// A frame's pitch counts pixels; pixman takes a row's bytes.
constexpr int kBytesPerPixel = 2;

// The screen's pixels, row by row.
std::vector<std::uint8_t> PixelsOf(const CFrame& screen)
{
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* row = screen.GetPixelAddress(0, y);
    pixels.insert(pixels.end(), row, row + kScreenWidth * 2);
  }
  return pixels;
}

// pixman's pair of images over the texture's and the screen's own pixels: the
// texture repeated, the screen as the destination of a full-screen copy.
class CPixmanTiling
{
public:
  CPixmanTiling(CFrame& texture, CFrame& screen)
      : m_source(ImageOver(texture, kTextureSize, kTextureSize)), m_dest(ImageOver(screen, kScreenWidth, kScreenHeight))
  {
    pixman_image_set_repeat(m_source, PIXMAN_REPEAT_NORMAL);
  }
  CPixmanTiling(const CPixmanTiling&) = delete;
  CPixmanTiling& operator=(const CPixmanTiling&) = delete;
  ~CPixmanTiling()
  {
    pixman_image_unref(m_dest);
    pixman_image_unref(m_source);
  }

  void Tile()
  {
    pixman_image_composite(PIXMAN_OP_SRC, m_source, nullptr, m_dest, 0, 0, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
  }

private:
  static pixman_image_t* ImageOver(CFrame& frame, int width, int height)
  {
    return pixman_image_create_bits(PIXMAN_r5g6b5, width, height,
                                    reinterpret_cast<std::uint32_t*>(frame.GetPixelAddress(0, 0)),
                                    frame.GetPitch() * kBytesPerPixel);
  }

  pixman_image_t* m_source;
  pixman_image_t* m_dest;
};

bool TilesAgree()
{
  static const bool agree = [] {
    CFrame texture;
    CKitDialogScene::FillTexture(texture);
    CFrame ours;
    ours.Create(kScreenWidth, kScreenHeight, 16);
    ours.FillBytes(0);
    const CRect all(0, 0, kScreenWidth, kScreenHeight);
    ours.Blit(&texture, all, all, &WrapTileBlitter());
    CFrame theirs;
    theirs.Create(kScreenWidth, kScreenHeight, 16);
    theirs.FillBytes(0xFF);
    CPixmanTiling(texture, theirs).Tile();
    return PixelsOf(ours) == PixelsOf(theirs);
  }();
  return agree;
}

void BM_TileTexture(benchmark::State& state)
{
  if (!TilesAgree()) {
    state.SkipWithError("the tiling blitter and pixman tile different pictures");
    return;
  }
  CFrame texture;
  CKitDialogScene::FillTexture(texture);
  CFrame screen;
  screen.Create(kScreenWidth, kScreenHeight, 16);
  const CRect all(0, 0, kScreenWidth, kScreenHeight);
  for (auto _ : state) {
    screen.Blit(&texture, all, all, &WrapTileBlitter());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}
BENCHMARK(BM_TileTexture);

void BM_TileTexturePixman(benchmark::State& state)
{
  if (!TilesAgree()) {
    state.SkipWithError("the tiling blitter and pixman tile different pictures");
    return;
  }
  CFrame texture;
  CKitDialogScene::FillTexture(texture);
  CFrame screen;
  screen.Create(kScreenWidth, kScreenHeight, 16);
  CPixmanTiling pixman(texture, screen);
  for (auto _ : state) {
    pixman.Tile();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}
BENCHMARK(BM_TileTexturePixman);

// The kit's dialog, its game view set and its first pass drawn (it records
// every tracked control).
struct SDialog {
  SDialog(bool tracked, const CRect& gameView) : scene(tracked)
  {
    GetToolkitState().gameViewRect = gameView;
    scene.root.Render();
  }
  ~SDialog() { GetToolkitState().gameViewRect = CRect(); }
  SDialog(const SDialog&) = delete;
  SDialog& operator=(const SDialog&) = delete;
  CKitDialogScene scene;
};

const CRect kTopThird = CKitDialogScene::TopThird();

// The screen after the dialog's first pass and a few more frames.
std::vector<std::uint8_t> DialogPicture(bool tracked, const CRect& gameView)
{
  constexpr int kFrames = 8;
  CWindowResources::SetLoadedByFirstWindow(false);
  SDialog dialog(tracked, gameView);
  for (int i = 0; i < kFrames; ++i) {
    dialog.scene.root.Render();
  }
  return PixelsOf(dialog.scene.screen);
}

// Tracked, in play and in the menus, the dialog shows what it shows drawn
// plainly.
bool DialogsAgree()
{
  static const bool agree = [] {
    const std::vector<std::uint8_t> plain = DialogPicture(false, kTopThird);
    return DialogPicture(true, kTopThird) == plain && DialogPicture(true, CRect()) == plain;
  }();
  return agree;
}

void DrawDialog(benchmark::State& state, bool tracked, const CRect& gameView)
{
  if (!DialogsAgree()) {
    state.SkipWithError("the tracked dialog and the plain one show different pictures");
    return;
  }
  CWindowResources::SetLoadedByFirstWindow(false);
  SDialog dialog(tracked, gameView);
  for (auto _ : state) {
    dialog.scene.root.Render();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * CKitDialogScene::kControls);
}

void BM_DialogTrackedInPlay(benchmark::State& state)
{
  DrawDialog(state, true, kTopThird);
}
BENCHMARK(BM_DialogTrackedInPlay);

void BM_DialogTrackedInTheMenus(benchmark::State& state)
{
  DrawDialog(state, true, CRect());
}
BENCHMARK(BM_DialogTrackedInTheMenus);

void BM_DialogPlain(benchmark::State& state)
{
  DrawDialog(state, false, kTopThird);
}
BENCHMARK(BM_DialogPlain);

// The recording of one window of the dialog, twice.
struct SRecordings {
  SRecordings()
  {
    CWindowResources::SetLoadedByFirstWindow(false);
    SDialog dialog(true, kTopThird);
    CRecordingFrame& recording = GetWindowResources().GetRecordingFrame();
    recording.Reset();
    CJWindow* window = dialog.scene.root.GetFirstChild();
    window->Draw(&recording);
    recording.EndRecording();
    first.CopyFrom(recording.GetStream());
    second.CopyFrom(recording.GetStream());
  }
  CMemoryStream first;
  CMemoryStream second;
};

void BM_RecordingCompare(benchmark::State& state)
{
  SRecordings recordings;
  for (auto _ : state) {
    benchmark::DoNotOptimize(recordings.first.ContentEquals(recordings.second));
  }
  state.SetBytesProcessed(state.iterations() * recordings.first.GetSize());
}
BENCHMARK(BM_RecordingCompare);

void BM_RecordingMemcmp(benchmark::State& state)
{
  SRecordings recordings;
  const auto size = static_cast<std::size_t>(recordings.first.GetSize());
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::memcmp(recordings.first.GetData(), recordings.second.GetData(), size));
  }
  state.SetBytesProcessed(state.iterations() * recordings.first.GetSize());
}
BENCHMARK(BM_RecordingMemcmp);

} // namespace
