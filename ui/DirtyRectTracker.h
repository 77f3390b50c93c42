#pragma once
// The dirty-rect tracker of one window: what the window drew in the last
// frame, kept as a recording, so that a window whose drawing did not change
// is drawn again only where something else painted over it in the back
// buffer: the game's view (drawn anew every frame) and the places where the
// cursor and the tooltip were. A window that stays unchanged for a while has
// its replay learnt pixel by pixel (ReplayPixelCache.h): its pixels are then
// brought back from what was learnt instead of being drawn again.

#include "core/Stream.h"
#include "graphics/Rect.h"
#include "ui/ReplayPixelCache.h"

class CFrameInterface;
class CJWindow;
class COffsetClippedProxyFrame;

class CDirtyRectTracker
{
public:
  explicit CDirtyRectTracker(CJWindow* window) : m_window(window) {}

  // Points the window's drawing at the shared recording frame: everything
  // the window draws until Finish (its focus frame too) is recorded instead.
  void Begin(COffsetClippedProxyFrame& target);
  // Compares the recording with the last frame's and replays it: whole when
  // it changed (and asks the game to redraw its backdrop), else only inside
  // the game view and last frame's cursor and tooltip rectangles. Then notes
  // where the cursor and the tooltip lie over the window now.
  void Finish(COffsetClippedProxyFrame& target);

  const CRect& GetDirtyRect() const { return m_dirty; }

  // Frames of an unchanged recording after which its replay is learnt.
  static constexpr int kLearnAfterFrames = 30;

private:
  void AddDirty(const CRect& rect);
  void ReplayInside(const CRect& gameView);
  // Brings back the areas' pixels from the learnt replay, learning it first
  // when the recording has stayed unchanged long enough; false when the
  // areas must be replayed.
  bool RestoreFromCache(const CRect* areas, int areaCount, const CRect& reach);
  void ReplayWhole(CFrameInterface* frame);

  CMemoryStream m_recording;
  CFrameInterface* m_frame = nullptr;
  CJWindow* m_window;
  CRect m_dirty;
  CReplayPixelCache m_cache;
  int m_unchangedFrames = 0;
  // The recording's replay could not be learnt: it is not tried again until
  // the recording changes.
  bool m_cacheRefused = false;
};
