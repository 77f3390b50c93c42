#include "FuzzDrawing.h"

#include "kit/graphics/SmallScreenDrawing.h"

#include "core/GameApplication.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/Rect.h"
#include "graphics/Sequence.h"

void ExerciseFrame(CFrame& frame)
{
  GraphicsTest::DrawOnSmallScreen(frame);
  CRect bounds;
  frame.GetBounds(bounds);
  // A huge frame is asked only along its edges: the walk would take minutes.
  const bool huge = static_cast<long long>(bounds.right - bounds.left) * (bounds.bottom - bounds.top) > 65536;
  CColor color;
  for (int y = bounds.top - 1; y <= bounds.bottom; ++y) {
    const bool edgeRow = y <= bounds.top || y >= bounds.bottom - 1;
    for (int x = bounds.left - 1; x <= bounds.right; ++x) {
      if (huge && !edgeRow && x > bounds.left && x < bounds.right - 1) {
        x = bounds.right - 2;
        continue;
      }
      frame.GetPixelIndex(x, y);
      frame.IsPixelSet(x, y);
      frame.GetPixelColor(x, y, &color);
    }
  }
}

void ExerciseSequence(CSequence& sequence)
{
  for (std::uint32_t f = 0; f < sequence.GetFrameCount(); ++f) {
    if (CFrame* frame = sequence.GetFrame(f)) {
      ExerciseFrame(*frame);
    }
  }
}

void UseScreenDepth16()
{
  // The application object holds the screen depth; one lives for the run.
  static auto* application = new CGameApplication(1.0f / 90, 1.0f / 30, 1.0f / 6);
  application->SetScreenBitDepth(16);
}
