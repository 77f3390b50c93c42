#pragma once
// CAnimatedLinePiece: one 16-pixel band of an animated line. The layer sorts
// its parts by the y of their lower edge, so a long slanted line would be
// drawn entirely in front of or behind everything it crosses; each band is a
// draw item of its own and sorts on its own. A band draws the whole line's
// three strokes, clipped to its rectangle.

#include "graphics/Color.h"
#include "graphics/Rect.h"
#include "kernel/DrawItem.h"
#include "kernel/LayerPart.h"

class CAnimatedLinePiece : public CDrawItem
{
public:
  CAnimatedLinePiece() = default;

  // Field by field: draw items are not copyable as a whole, but the piece
  // array copies its pieces when its storage moves.
  void CopyFrom(const CAnimatedLinePiece& other);

  // The outside colour one pixel to either side of the centre line, the
  // middle colour on it.
  void Draw(CFrameInterface* target) override;
  void DrawOutline(CFrameInterface*, const CColor*) override {}
  // The clip rectangle.
  void GetRect(CRect& rect) const override { rect = m_clip; }
  // A line is never picked by its pixels.
  bool HitTest(int, int) override { return false; }
  bool WriteSignature(CFrameSignature& signature) const override;

  // Right and bottom are the last pixel rows drawn, not one past them.
  const CRect& GetClip() const { return m_clip; }
  void SetClip(const CRect& clip) { m_clip = clip; }
  // The end points, already lifted by the line's rendering height, and the
  // unit normal of the line.
  void SetLine(const SFloatPair& start, const SFloatPair& end, const SFloatPair& normal)
  {
    m_start = start;
    m_end = end;
    m_normal = normal;
  }
  const SFloatPair& GetStart() const { return m_start; }
  const SFloatPair& GetEnd() const { return m_end; }
  const SFloatPair& GetNormal() const { return m_normal; }
  void SetColors(const CColor& middle, const CColor& outside)
  {
    m_middle = middle;
    m_outside = outside;
  }
  const CColor& GetMiddleColor() const { return m_middle; }
  const CColor& GetOutsideColor() const { return m_outside; }

private:
  CRect m_clip;
  SFloatPair m_start{0.0f, 0.0f};
  SFloatPair m_end{0.0f, 0.0f};
  SFloatPair m_normal{0.0f, 0.0f};
  CColor m_middle;
  CColor m_outside;
};
