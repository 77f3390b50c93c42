#include "ui/DirtyRectTracker.h"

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
  CRecordingFrame& recording = resources.GetRecordingFrame();
  recording.SetFrame(&clipping);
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
  const bool sameBytes = m_recording.ContentEquals(recording.GetStream());
  const bool unchanged = sameBytes && !toolkit.forceRedraw;
  if (!sameBytes) {
    m_recording.CopyFrom(recording.GetStream());
  }

  if (unchanged) {
    clipping.SetClipRect(toolkit.gameViewRect);
  } else {
    clipping.SetClipRect(FrameBounds(m_frame));
    toolkit.interfaceRedrawCountdown = kInterfaceRedrawFrames;
  }
  recording.Replay();
  if (unchanged && !IsUnset(m_dirty)) {
    clipping.SetClipRect(m_dirty);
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
