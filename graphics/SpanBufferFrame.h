#pragma once
// A 16-bit frame for drawing a scene front to back with occlusion: callers
// submit the nearest things first; each submission is clipped against the
// pixels nearer pieces have already claimed (the span coverage), only the
// still-free parts are kept and claimed, and those parts are pushed onto the
// deferred draw stack. Flush paints the stack back to front, after filling
// the pixels nothing claimed with the value 1 (when asked to). The ground
// terrain draws its tiles into such a frame through MaskedTileBlitter, and
// the polygon rasteriser pushes its own pieces through the same coverage.
//
// In deferred mode the format's encoding nibble holds 8, so blitters pick
// the routines registered for it: MaskedTileBlitter's tile routine into this
// frame, and DefaultBlitter's copy-out routine from it into a plain frame.

#include "graphics/PersistentFrame.h"
#include "graphics/SpanCoverage.h"

// Registered as "CSpanBufferFrame", version 1.0, base "CFrame", no properties.
class CSpanBufferFrame : public CPersistentFrame
{
  DECLARE_PERSISTENT(CSpanBufferFrame)
public:
  CSpanBufferFrame();
  ~CSpanBufferFrame() override;

  // CFrame::Create, then the coverage over the whole frame.
  void Create(int width, int height, int depth);
  // True draws like a plain CFrame; false (the start) defers.
  void SetImmediate(bool immediate);
  bool IsDeferred() const { return m_deferred; }
  void SetFillUncovered(bool fill) { m_fillUncovered = fill; }
  // Whether Flush clears the unclaimed pixels: off for frames whose pixels
  // are drawn immediately before the flush (the terrain's tiles).
  void SetResetEachFrame(bool reset) { SetFillUncovered(reset); }
  // Whether any pixel of the coverage area is still unclaimed.
  bool HasUncoveredPixels() const { return m_coverage.HasFreeRows(); }

  void BeginFrame();
  // Fills the unclaimed pixels (when asked), paints the deferred pieces back
  // to front and makes every pixel free again.
  void Flush();

  // Deferred: opaque row pieces of the parts nobody nearer claimed.
  bool FillRect(const CRect& rect, const CColor* color) override;
  // Deferred: blitters with a routine into this frame (the tile routine)
  // claim and push their own pieces; any other blit is pushed whole (and
  // claims nothing) unless every row it touches is already claimed.
  bool BlitWithBlitter(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect,
                       CBlitter* blitter) override;

  CSpanCoverage& GetCoverage() { return m_coverage; }

private:
  CSpanCoverage m_coverage;
  bool m_fillUncovered = true;
  bool m_deferred = true;
};

// The frame whose deferred pieces are being painted (set only during Flush)
// and the coverage that the pieces being submitted claim from.
CSpanBufferFrame* GetCurrentSpanFrame();
CSpanCoverage* GetCurrentSpanCoverage();
void SetCurrentSpanCoverage(CSpanCoverage* coverage);
