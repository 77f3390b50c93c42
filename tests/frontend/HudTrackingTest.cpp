// The in-game bars over a map view that changes every frame: drawn with
// their dirty-rect tracking into a back buffer that keeps what the game does
// not repaint, the screen holds frame after frame exactly what drawing the
// whole screen anew gives, wherever the view's edges cut the bars.

#include "kit/core/FileTestSupport.h"
#include "kit/frontend/KitHudScene.h"
#include "kit/ui/RectPrinting.h"

#include "graphics/Rect.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
constexpr int kHudFrames = 100;

using HudTrackingTest = CFileTest;

// What lies under the interface where the game does not draw its map.
void PaintHudBackdrop(CFrame& screen)
{
  for (int y = 0; y < screen.GetHeight(); ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(screen.GetPixelAddress(0, y));
    for (int x = 0; x < screen.GetWidth(); ++x) {
      row[x] = static_cast<std::uint16_t>(0x1234 + (x / 8) * 0x0841 + (y / 8) * 0x0020);
    }
  }
}

// The map as the game draws it in the view at that frame: it scrolls.
void PaintScrolledMap(CFrame& screen, const CRect& view, int frame)
{
  for (int y = view.top; y < view.bottom; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(screen.GetPixelAddress(0, y));
    for (int x = view.left; x < view.right; ++x) {
      row[x] = static_cast<std::uint16_t>((x + 3 * frame) * 37 + (y + frame) * 1021);
    }
  }
}

std::vector<std::uint16_t> HudScreenPixels(CFrame& screen)
{
  std::vector<std::uint16_t> pixels;
  for (int y = 0; y < screen.GetHeight(); ++y) {
    const auto* row = reinterpret_cast<const std::uint16_t*>(screen.GetPixelAddress(0, y));
    pixels.insert(pixels.end(), row, row + screen.GetWidth());
  }
  return pixels;
}

void RestoreHudScreen(CFrame& screen, const std::vector<std::uint16_t>& pixels)
{
  for (int y = 0; y < screen.GetHeight(); ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(screen.GetPixelAddress(0, y));
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * screen.GetWidth(), screen.GetWidth(), row);
  }
}

int CountHudDifferences(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b)
{
  int differences = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    differences += a[i] != b[i] ? 1 : 0;
  }
  return differences;
}

TEST_F(HudTrackingTest, EveryTrackedBarStaysPixelExactOverAHundredFramesOfAMovingMap)
{
  // The view beside the bars, cutting through all of them at odd columns
  // and rows, and under the whole screen.
  const CRect views[] = {CRect(80, 0, 640, 330), CRect(37, 0, 603, 421), CRect(0, 0, 640, 480)};
  for (const CRect& view : views) {
    SCOPED_TRACE(testing::PrintToString(view));
    CKitHudScene scene;
    GetToolkitState().gameViewRect = view;
    // Every bar draws pixels of its own over the backdrop.
    PaintHudBackdrop(scene.screen);
    const std::vector<std::uint16_t> backdrop = HudScreenPixels(scene.screen);
    GetToolkitState().trackingEnabled = false;
    scene.root->Render();
    for (std::size_t index = 0; index < scene.bars.size(); ++index) {
      const CRect& rect = scene.bars[index]->GetClippedRect();
      int drawn = 0;
      for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * CKitHudScene::kWidth + static_cast<std::size_t>(x);
          drawn += reinterpret_cast<const std::uint16_t*>(scene.screen.GetPixelAddress(x, y))[0] != backdrop[i] ? 1 : 0;
        }
      }
      EXPECT_GT(drawn, rect.Width() * rect.Height() / 4) << "bar " << index;
    }
    RestoreHudScreen(scene.screen, backdrop);
    int failedFrames = 0;
    for (int frame = 0; frame < kHudFrames && failedFrames < 3; ++frame) {
      PaintScrolledMap(scene.screen, view, frame);
      GetToolkitState().trackingEnabled = true;
      scene.root->Render();
      const std::vector<std::uint16_t> tracked = HudScreenPixels(scene.screen);

      PaintHudBackdrop(scene.screen);
      PaintScrolledMap(scene.screen, view, frame);
      GetToolkitState().trackingEnabled = false;
      scene.root->Render();
      const std::vector<std::uint16_t> whole = HudScreenPixels(scene.screen);
      const int differences = CountHudDifferences(tracked, whole);
      EXPECT_EQ(differences, 0) << "frame " << frame;
      failedFrames += differences != 0 ? 1 : 0;
      RestoreHudScreen(scene.screen, tracked);
    }
    GetToolkitState().trackingEnabled = true;
    GetToolkitState().gameViewRect = CRect();
  }
}

} // namespace
