#pragma once
// Draws a window's whole picture into a frame that still holds what the
// window drew there in the last frame, drawing again only where the picture
// changed: a full-screen window whose few moving parts (a movie, a line
// being typed out) lie over a large picture that stays as it is.
//
// The drawing is recorded (RecordingFrame.h) and compared call by call with
// the last frame's recording. Each area that a changed call covers, before
// the change and after it, is drawn again by replaying the calls there,
// clipped to it, back to front, so that what lay beneath a translucent call
// is restored before it is drawn over. The replay starts at the last call
// that leaves nothing of what lay beneath in the area (the background, a
// movie's frame); before it nothing shows. An area grows until no call it
// replays is cut where a clip would change its pixels: across the width of
// a blit through a blending blitter, or a line's whole box. So every pixel
// comes out as the whole drawing makes it. The picture is taken to cover
// its frame (a full background first), as the whole drawing each frame does.
//
// What the recording cannot see is the caller's to name (AddChangedArea):
// pixels of a drawn frame that change behind its address (a movie decoding
// into the same frame). The game's view, the cursor's and the tooltip's
// last places and a forced redraw (ToolkitState.h) are taken into account
// here, as the dirty-rect tracker does.

#include "graphics/ProxyFrame.h"
#include "graphics/RecordingFrame.h"
#include "graphics/Rect.h"

#include <cstddef>
#include <functional>
#include <vector>

class CFrameInterface;
class COffsetClippedProxyFrame;

class CIncrementalRedraw
{
public:
  // draw draws the whole picture into the frame it is handed: target, set to
  // the window's coordinates and clip, now recording. The areas to draw
  // again are then replayed into target's frame, whose pixels elsewhere are
  // kept.
  void Draw(COffsetClippedProxyFrame& target, const std::function<void(CFrameInterface*)>& draw);
  // The area (in the frame's coordinates) is drawn again at the next Draw.
  void AddChangedArea(const CRect& area);
  // The next Draw draws everything: the frame no longer holds the picture.
  void Forget() { m_drawn = false; }

  // The areas the last Draw drew, top to bottom, none overlapping another.
  const std::vector<CRect>& GetDrawnAreas() const { return m_drawnAreas; }

private:
  // An area to draw again and the call its replay starts at.
  struct SReplayArea {
    CRect area;
    std::size_t firstCall;
  };

  void CollectChangedCalls(CRecordingFrame& before, CRecordingFrame& now);
  void AddArea(const CRect& area);
  SReplayArea Settle(const CRect& area, const std::vector<CRecordingFrame::SRecordSpan>& calls) const;
  void SettleAll(const std::vector<CRecordingFrame::SRecordSpan>& calls);
  void ReplayAreas(CRecordingFrame& now, CFrameInterface* frame);
  void NoteOverlays();

  CRecordingFrame m_recordings[2];
  int m_current = 0;
  // The frame drawn into last and its bounds; whether it holds the picture.
  CFrameInterface* m_frame = nullptr;
  CRect m_bounds;
  bool m_drawn = false;
  std::vector<CRect> m_changedAreas;
  std::vector<CRect> m_areas;
  std::vector<SReplayArea> m_replays;
  std::vector<CRect> m_drawnAreas;
  CClippingProxyFrame m_clipping;
};
