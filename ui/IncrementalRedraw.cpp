/*
 * Each Draw records the window's drawing instead of showing it, then compares the recording with
 * the one of the frame before to find the areas that differ. Those areas, with the ones named by
 * the caller and the overlays, are grown and joined until they can be replayed separately, and the
 * recording is played into the real frame through a clip for each. Two recordings swap roles after
 * every Draw, so the last one stays at hand for comparison. The order inside Draw matters, because
 * the steps pass their results on through member lists.
 */
#include "ui/IncrementalRedraw.h"

#include "core/Stream.h"
#include "graphics/FrameInterface.h"
#include "graphics/MouseCursor.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"

#include <algorithm>
#include <cstring>

namespace
{
using SRecordedCall = CRecordingFrame::SRecordSpan;

bool AreasOverlap(const CRect& a, const CRect& b)
{
  // Right and bottom edges are exclusive: (0,0,10,10) and (10,0,20,10) touch without overlapping.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool AreaContains(const CRect& outer, const CRect& inner)
{
  // An empty outer area contains nothing, so a call with an empty cover never becomes the start of
  // a replay.
  return outer.left < outer.right && outer.top < outer.bottom && outer.left <= inner.left && outer.top <= inner.top &&
         inner.right <= outer.right && inner.bottom <= outer.bottom;
}

CRect AreaUnion(const CRect& a, const CRect& b)
{
  return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom));
}

bool SameCall(CMemoryStream& before, std::uint32_t beforeStart, const SRecordedCall& beforeCall, CMemoryStream& now,
              std::uint32_t nowStart, const SRecordedCall& nowCall)
{
  const std::uint32_t size = nowCall.end - nowStart;
  // The sizes are compared before the bytes, which keeps memcmp inside the older record.
  return beforeCall.area == nowCall.area && beforeCall.end - beforeStart == size &&
         std::memcmp(before.GetData() + beforeStart, now.GetData() + nowStart, size) == 0;
}
} // namespace

void CIncrementalRedraw::Draw(COffsetClippedProxyFrame& target, const std::function<void(CFrameInterface*)>& draw)
{
  CFrameInterface* frame = target.GetFrame();
  if (frame == nullptr) {
    return;
  }
  // The root clears a forced redraw once it has drawn: read it before.
  const SToolkitState& toolkit = GetToolkitState();
  CRect bounds;
  frame->GetBounds(bounds);
  // Any of these means that the old pixels cannot be built upon: nothing drawn yet, another frame,
  // other bounds or a forced redraw.
  const bool whole = !m_drawn || frame != m_frame || bounds != m_bounds || toolkit.forceRedraw;
  CRecordingFrame& before = m_recordings[1 - m_current];
  CRecordingFrame& now = m_recordings[m_current];
  now.Reset();
  now.SetFrame(frame);
  // A new frame resets the proxy's clip: the window's is kept.
  CRect clip;
  target.GetBounds(clip);
  target.SetFrame(&now);
  target.SetClipRect(clip);
  draw(&target);
  // The proxy gets its real frame back before anything is replayed, so the caller finds it as it
  // was handed in.
  target.SetFrame(frame);
  target.SetClipRect(clip);
  now.EndRecording();

  m_frame = frame;
  // Set before any area is added, since AddArea and Settle clip to these bounds.
  m_bounds = bounds;
  m_areas.clear();
  if (whole) {
    AddArea(bounds);
  } else {
    CollectChangedCalls(before, now);
    for (const CRect& area : m_changedAreas) {
      AddArea(area);
    }
    // The game copies its view there every frame.
    AddArea(toolkit.gameViewRect);
  }
  // Cleared before NoteOverlays, which fills the list for the next Draw.
  m_changedAreas.clear();
  SettleAll(now.GetRecords());
  ReplayAreas(now, frame);
  NoteOverlays();
  m_drawn = true;
  m_current = 1 - m_current;
}

void CIncrementalRedraw::AddChangedArea(const CRect& area)
{
  m_changedAreas.push_back(area);
}

// Calls are matched by their place in the recordings: one more or one less
// makes every later call count as changed, which draws more, never less.
void CIncrementalRedraw::CollectChangedCalls(CRecordingFrame& before, CRecordingFrame& now)
{
  const std::vector<SRecordedCall>& beforeCalls = before.GetRecords();
  const std::vector<SRecordedCall>& nowCalls = now.GetRecords();
  const std::size_t common = std::min(beforeCalls.size(), nowCalls.size());
  std::uint32_t beforeStart = 0;
  std::uint32_t nowStart = 0;
  for (std::size_t i = 0; i < common; ++i) {
    // A changed call adds its old area as well as its new one: a picture that moved must vanish
    // from where it was.
    if (!SameCall(before.GetStream(), beforeStart, beforeCalls[i], now.GetStream(), nowStart, nowCalls[i])) {
      AddArea(beforeCalls[i].area);
      AddArea(nowCalls[i].area);
    }
    // A record begins where the one before it ends, so both starts advance even when the calls
    // differ.
    beforeStart = beforeCalls[i].end;
    nowStart = nowCalls[i].end;
  }
  for (std::size_t i = common; i < beforeCalls.size(); ++i) {
    AddArea(beforeCalls[i].area);
  }
  for (std::size_t i = common; i < nowCalls.size(); ++i) {
    AddArea(nowCalls[i].area);
  }
}

void CIncrementalRedraw::AddArea(const CRect& area)
{
  CRect inside = area;
  if (CFrameInterface::IntersectRect(m_bounds, inside)) {
    m_areas.push_back(inside);
  }
}

// The area grown until no call replayed there is cut where a clip would
// change its pixels, and the last call that covers it, where the replay
// starts.
CIncrementalRedraw::SReplayArea CIncrementalRedraw::Settle(const CRect& area,
                                                           const std::vector<SRecordedCall>& calls) const
{
  CRect settled = area;
  // Growing can push the area beyond the cover found for it, so the search for the first call is
  // repeated until the area stays the same. This ends because the area never shrinks and is held
  // within the bounds. If no call covers it, first stays 0 and the replay runs from the beginning.
  for (;;) {
    std::size_t first = 0;
    for (std::size_t i = calls.size(); i-- > 0;) {
      if (AreaContains(calls[i].cover, settled)) {
        first = i;
        break;
      }
    }
    CRect grown = settled;
    for (std::size_t i = first; i < calls.size(); ++i) {
      const SRecordedCall& call = calls[i];
      if (call.clipSafety == CRecordingFrame::ClipAnywhere || !AreasOverlap(call.area, grown)) {
        continue;
      }
      // For example, the area (40,10,60,20) over a rows-only call at (0,0,100,50) becomes
      // (0,10,100,20); a call that allows no clip at all makes it (0,0,100,50).
      if (call.clipSafety == CRecordingFrame::ClipRowsOnly) {
        grown.left = std::min(grown.left, call.area.left);
        grown.right = std::max(grown.right, call.area.right);
      } else {
        grown = AreaUnion(grown, call.area);
      }
    }
    CFrameInterface::IntersectRect(m_bounds, grown);
    if (grown == settled) {
      return SReplayArea{settled, first};
    }
    settled = grown;
  }
}

// Overlapping areas are joined, so that no pixel is drawn twice.
void CIncrementalRedraw::SettleAll(const std::vector<SRecordedCall>& calls)
{
  m_replays.clear();
  for (const CRect& area : m_areas) {
    m_replays.push_back(Settle(area, calls));
  }
  // A joined area is settled again and may then reach one that was already compared, so the search
  // restarts after each join. Every join removes an entry, which ends the loop.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < m_replays.size() && !joined; ++i) {
      for (std::size_t j = i + 1; j < m_replays.size() && !joined; ++j) {
        if (AreasOverlap(m_replays[i].area, m_replays[j].area)) {
          m_replays[i] = Settle(AreaUnion(m_replays[i].area, m_replays[j].area), calls);
          m_replays.erase(m_replays.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
        }
      }
    }
  }
  std::sort(m_replays.begin(), m_replays.end(), [](const SReplayArea& a, const SReplayArea& b) {
    return a.area.top != b.area.top ? a.area.top < b.area.top : a.area.left < b.area.left;
  });
  m_drawnAreas.clear();
  for (const SReplayArea& replay : m_replays) {
    m_drawnAreas.push_back(replay.area);
  }
}

void CIncrementalRedraw::ReplayAreas(CRecordingFrame& now, CFrameInterface* frame)
{
  const std::vector<SRecordedCall>& calls = now.GetRecords();
  for (const SReplayArea& replay : m_replays) {
    m_clipping.Init(frame, replay.area);
    now.SetFrame(&m_clipping);
    // The replay takes a byte offset: the end of the preceding record, or 0 for the first call,
    // which has none before it.
    now.ReplayFrom(replay.firstCall == 0 ? 0 : calls[replay.firstCall - 1].end);
  }
  now.SetFrame(frame);
}

// The cursor and the tooltip are drawn over the picture after it: where
// they lie now is drawn again in the next frame.
void CIncrementalRedraw::NoteOverlays()
{
  CRect cursor;
  if (GetMouseCursorRect(cursor)) {
    AddChangedArea(cursor);
  }
  const SToolkitState& toolkit = GetToolkitState();
  CRect tooltip;
  if (toolkit.screenWindow != nullptr && toolkit.screenWindow->GetTooltipRect(tooltip)) {
    AddChangedArea(tooltip);
  }
}
