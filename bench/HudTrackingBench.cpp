// The in-game interface's bars over a moving map: the test kit's HUD scene
// (a team bar of four members, an inventory bar of six groups and an open
// info bar whose minimap holds 1,000 points and 50 markers, none of them
// changing between frames), drawn with their dirty-rect tracking (record,
// compare, replay inside the game view) beside the same windows drawn
// plainly every frame (goal: at most 0.5x). The map's view either lies
// beside the bars (they are skipped while unchanged) or under the whole
// screen (each is brought back every frame: replayed from its recording
// until it has stayed unchanged for a while, then from its learnt replay,
// ReplayPixelCache.h). Before timing, each tracked screen is compared pixel
// for pixel with the plain one (PicturesAgree says which frames).

#include "BenchFolder.h"

#include "kit/frontend/KitHudScene.h"

#include "graphics/Frame.h"
#include "graphics/Rect.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
// The map's view clear of the bars, and under all of them.
const CRect kViewBesideBars(80, 0, CKitHudScene::kWidth, 330);
const CRect kViewUnderBars(0, 0, CKitHudScene::kWidth, CKitHudScene::kHeight);

// The kit's scene in a folder of its own, every bar tracking its drawing or
// none, the first pass drawn (it records every tracked bar).
struct SHudBenchScene {
  SHudBenchScene(bool tracked, const CRect& gameView)
  {
    GetToolkitState().gameViewRect = gameView;
    for (CJWindow* bar : hud.bars) {
      bar->EnableDirtyRectTracking(tracked);
    }
    hud.root->Render();
  }
  ~SHudBenchScene() { GetToolkitState().gameViewRect = CRect(); }
  SHudBenchScene(const SHudBenchScene&) = delete;
  SHudBenchScene& operator=(const SHudBenchScene&) = delete;

  // Pixels of the bar's rectangle that differ from the cleared screen.
  int CountDrawnPixels(const CJWindow& bar)
  {
    const CRect rect = bar.GetClippedRect();
    int drawn = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        drawn += hud.screen.GetPixelIndex(x, y) != 0 ? 1 : 0;
      }
    }
    return drawn;
  }

  CBenchFolder folder;
  CKitHudScene hud;
};

// The screen after the first pass and the frames.
std::vector<std::uint32_t> HudPicture(bool tracked, const CRect& gameView, int frames)
{
  SHudBenchScene scene(tracked, gameView);
  for (int i = 0; i < frames; ++i) {
    scene.hud.root->Render();
  }
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < CKitHudScene::kHeight; ++y) {
    for (int x = 0; x < CKitHudScene::kWidth; ++x) {
      pixels.push_back(scene.hud.screen.GetPixelIndex(x, y));
    }
  }
  return pixels;
}

// The tracked bars show what the plain ones show. The bars blend over what
// lies under them, so drawn again over their own pixels they change: under
// the view both sides draw (or replay) every frame and must match frame for
// frame; beside it the tracked bars are left as first drawn, which must be
// the plain bars' first picture.
bool PicturesAgree()
{
  static const bool agree = [] {
    constexpr int kFrames = 8;
    return HudPicture(true, kViewUnderBars, kFrames) == HudPicture(false, kViewUnderBars, kFrames) &&
           HudPicture(true, kViewBesideBars, kFrames) == HudPicture(false, kViewBesideBars, 0);
  }();
  return agree;
}

void DrawHud(benchmark::State& state, bool tracked, const CRect& gameView)
{
  if (!PicturesAgree()) {
    state.SkipWithError("the tracked bars and the plain ones show different pictures");
    return;
  }
  SHudBenchScene scene(tracked, gameView);
  scene.hud.screen.Clear();
  scene.hud.root->Render();
  for (CJWindow* bar : scene.hud.bars) {
    // The plain drawing shows every bar; a scene drawing nothing measures nothing.
    if (!tracked && scene.CountDrawnPixels(*bar) == 0) {
      state.SkipWithError("a bar drew nothing");
      return;
    }
  }
  for (auto _ : state) {
    scene.hud.root->Render();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.hud.bars.size()));
}

void BM_HudTrackedViewBesideBars(benchmark::State& state)
{
  DrawHud(state, true, kViewBesideBars);
}
BENCHMARK(BM_HudTrackedViewBesideBars);

void BM_HudTrackedViewUnderBars(benchmark::State& state)
{
  DrawHud(state, true, kViewUnderBars);
}
BENCHMARK(BM_HudTrackedViewUnderBars);

void BM_HudPlain(benchmark::State& state)
{
  DrawHud(state, false, kViewUnderBars);
}
BENCHMARK(BM_HudPlain);

} // namespace
