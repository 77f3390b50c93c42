#include "ui/DirtyRectTracker.h"

#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/MouseCursor.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"
#include "ui/WindowResources.h"

#include <algorithm>

namespace
{
// "Empty" is all four values 0: a rectangle that was never set.
bool IsUnset(const CRect& rect)
{
  return rect == CRect();
}

bool Overlaps(const CRect& a, const CRect& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The shared frame the replays draw into, the size and depth of frame.
CFrame& GetReplayFrame(const CFrameInterface& frame)
{
  CFrame& replay = GetWindowResources().GetReplayFrame();
  if (replay.GetWidth() != frame.GetWidth() || replay.GetHeight() != frame.GetHeight() ||
      replay.GetBitDepth() != frame.GetBitDepth()) {
    replay.Create(frame.GetWidth(), frame.GetHeight(), frame.GetBitDepth());
  }
  return replay;
}

// The parts of rect outside cut, as up to four rectangles: the bands above
// and below cut, then the pieces left and right of it.
template <typename Visit> void ForEachPartOutside(const CRect& rect, const CRect& cut, Visit visit)
{
  if (!Overlaps(rect, cut)) {
    visit(rect);
    return;
  }
  const int top = std::max(rect.top, cut.top);
  const int bottom = std::min(rect.bottom, cut.bottom);
  const CRect parts[] = {CRect(rect.left, rect.top, rect.right, top), CRect(rect.left, bottom, rect.right, rect.bottom),
                         CRect(rect.left, top, std::max(rect.left, cut.left), bottom),
                         CRect(std::min(rect.right, cut.right), top, rect.right, bottom)};
  for (const CRect& part : parts) {
    if (part.left < part.right && part.top < part.bottom) {
      visit(part);
    }
  }
}

CRect FrameBounds(CFrameInterface* frame)
{
  CRect bounds;
  if (frame != nullptr) {
    frame->GetBounds(bounds);
  }
  return bounds;
}
} // namespace

void CDirtyRectTracker::Begin(COffsetClippedProxyFrame& target)
{
  CWindowResources& resources = GetWindowResources();
  m_frame = target.GetFrame();
  CClippingProxyFrame& clipping = resources.GetClippingProxy();
  clipping.SetFrame(m_frame);
  clipping.SetClipRect(FrameBounds(m_frame));
  // The recording sees the frame itself, every draw call asking for its
  // bounds through one proxy less; the replays go through the clipping.
  CRecordingFrame& recording = resources.GetRecordingFrame();
  recording.SetFrame(m_frame);
  target.SetFrame(&recording);
  recording.Reset();
}

void CDirtyRectTracker::Finish(COffsetClippedProxyFrame& target)
{
  CWindowResources& resources = GetWindowResources();
  SToolkitState& toolkit = GetToolkitState();
  CRecordingFrame& recording = resources.GetRecordingFrame();
  CClippingProxyFrame& clipping = resources.GetClippingProxy();
  recording.EndRecording();
  recording.SetFrame(&clipping);
  const bool sameBytes = m_recording.ContentEquals(recording.GetStream());
  const bool unchanged = sameBytes && !toolkit.forceRedraw;
  if (!sameBytes) {
    m_recording.CopyFrom(recording.GetStream());
  }
  if (unchanged) {
    ++m_unchangedFrames;
    ReplayInside(toolkit.gameViewRect);
  } else {
    m_unchangedFrames = 0;
    m_cache.Clear();
    m_cacheRefused = false;
    clipping.SetClipRect(FrameBounds(m_frame));
    toolkit.interfaceRedrawCountdown = kInterfaceRedrawFrames;
    recording.Replay();
  }

  m_dirty = CRect();
  CRect cursor;
  if (GetMouseCursorRect(cursor)) {
    AddDirty(cursor);
  }
  CRect tooltip;
  if (toolkit.screenWindow != nullptr && toolkit.screenWindow->GetTooltipRect(tooltip)) {
    AddDirty(tooltip);
  }

  clipping.SetClipRect(FrameBounds(m_frame));
  target.SetFrame(m_frame);
}

// The blitters group the pixels of a run from its first visible one, so a
// run cut by a clip edge can blend its last pixels differently from the
// whole drawing; and a pixel inside both the game view and last frame's
// cursor would be blended twice. So the window is replayed whole over a copy
// of the screen's pixels that must be drawn again, and only those come back.
void CDirtyRectTracker::ReplayInside(const CRect& gameView)
{
  const CRect bounds = FrameBounds(m_frame);
  // The window draws inside its rectangle, and its frame one pixel around it.
  const CRect& window = m_window->GetClippedRect();
  const CRect reach(window.left - 1, window.top - 1, window.right + 1, window.bottom + 1);
  CRect areas[2];
  int areaCount = 0;
  for (const CRect& area : {gameView, m_dirty}) {
    CRect part = area;
    if (!IsUnset(area) && CFrameInterface::IntersectRect(bounds, part) && CFrameInterface::IntersectRect(reach, part)) {
      areas[areaCount++] = part;
    }
  }
  if (areaCount == 0) {
    return;
  }
  CRect cached = reach;
  CFrameInterface::IntersectRect(bounds, cached);
  if (RestoreFromCache(areas, areaCount, cached)) {
    return;
  }
  CFrame& replay = GetReplayFrame(*m_frame);
  for (int i = 0; i < areaCount; ++i) {
    replay.Blit(m_frame, areas[i], areas[i], &DefaultBlitter());
  }
  ReplayWhole(&replay);
  for (int i = 0; i < areaCount; ++i) {
    m_frame->Blit(&replay, areas[i], areas[i], &DefaultBlitter());
  }
}

void CDirtyRectTracker::ReplayWhole(CFrameInterface* frame)
{
  CClippingProxyFrame& clipping = GetWindowResources().GetClippingProxy();
  clipping.SetFrame(frame);
  GetWindowResources().GetRecordingFrame().Replay();
  clipping.SetFrame(m_frame);
}

bool CDirtyRectTracker::RestoreFromCache(const CRect* areas, int areaCount, const CRect& reach)
{
  auto* frame = dynamic_cast<CFrame*>(m_frame);
  if (frame == nullptr) {
    return false;
  }
  if (!m_cache.IsReady() || m_cache.GetArea() != reach) {
    if (m_cacheRefused || m_unchangedFrames < kLearnAfterFrames) {
      return false;
    }
    CFrame& replay = GetReplayFrame(*m_frame);
    m_cacheRefused = !m_cache.Learn(replay, reach, [this, &replay] { ReplayWhole(&replay); });
    if (m_cacheRefused) {
      return false;
    }
  }
  // A pixel inside both areas is given its replay once.
  m_cache.Apply(*frame, areas[0]);
  for (int i = 1; i < areaCount; ++i) {
    ForEachPartOutside(areas[i], areas[0], [this, frame](const CRect& part) { m_cache.Apply(*frame, part); });
  }
  return true;
}

void CDirtyRectTracker::AddDirty(const CRect& rect)
{
  if (!Overlaps(rect, m_window->GetClippedRect())) {
    return;
  }
  GetToolkitState().interfaceRedrawCountdown = kInterfaceRedrawFrames;
  if (IsUnset(m_dirty)) {
    m_dirty = rect;
    return;
  }
  m_dirty = CRect(std::min(m_dirty.left, rect.left), std::min(m_dirty.top, rect.top),
                  std::max(m_dirty.right, rect.right), std::max(m_dirty.bottom, rect.bottom));
}
