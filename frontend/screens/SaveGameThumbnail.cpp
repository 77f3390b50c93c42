/*
 * Scales the player's view down or up to a requested width and returns it as a new frame owned by
 * the caller.
 */
#include "frontend/screens/SaveGameThumbnail.h"

#include "graphics/Frame.h"
#include "graphics/Rect.h"
#include "graphics/ResampleBlitter.h"

std::unique_ptr<CFrame> MakeSaveThumbnail(CFrame& view, int width)
{
  const int viewWidth = view.GetWidth();
  const int viewHeight = view.GetHeight();
  if (width <= 0 || width > kMaxThumbnailWidth || viewWidth <= 0 || viewHeight <= 0) {
    return nullptr;
  }
  // A 640 x 480 view at width 160 gives 480 * 160 / 640 = 120. The product is 64-bit to avoid
  // overflow, and a very flat view can round to 0.
  const int height = static_cast<int>(static_cast<long long>(viewHeight) * width / viewWidth);
  if (height <= 0) {
    return nullptr;
  }
  auto thumbnail = std::make_unique<CFrame>();
  thumbnail->Create(width, height, view.GetBitDepth());
  thumbnail->Blit(&view, CRect(0, 0, viewWidth, viewHeight), CRect(0, 0, width, height), &ResampleBlitter());
  return thumbnail;
}
