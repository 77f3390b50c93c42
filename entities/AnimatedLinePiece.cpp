/*
 * Draws one clipped band of a line as three parallel strokes, and records in its signature the
 * clip, geometry and colours those strokes depend on. Copying carries over the draw-item state as
 * well as the line's own fields, so a field added to the piece has to be added to the copy too.
 */
#include "entities/AnimatedLinePiece.h"

#include "graphics/FrameInterface.h"
#include "graphics/FrameSignature.h"

void CAnimatedLinePiece::CopyFrom(const CAnimatedLinePiece& other)
{
  SetPartner(other.GetPartner(), other.GetPartnerDirection());
  SetOwner(other.GetOwner());
  SetDepthKey(other.GetDepthKey());
  SetPosition(other.GetX(), other.GetY());
  SetPerFrame(other.IsPerFrame());
  SetHiddenPart(other.IsHiddenPart());
  SetShadow(other.IsShadow());
  m_clip = other.m_clip;
  m_start = other.m_start;
  m_end = other.m_end;
  m_normal = other.m_normal;
  m_middle = other.m_middle;
  m_outside = other.m_outside;
}

void CAnimatedLinePiece::Draw(CFrameInterface* target)
{
  // The clip takes the band's last row and column in: neighbouring bands
  // overlap, so no row of the line falls between two of them.
  const CRect clip(m_clip.left, m_clip.top, m_clip.right + 1, m_clip.bottom + 1);
  // Shifts both ends along the unit normal: with normal (0, 1) and offset -1, a line at y 20 is
  // drawn at y 19. Each call works on its own copies, so clipping one stroke leaves the stored end
  // points unchanged for the next.
  auto stroke = [&](float offset, const CColor& color) {
    float x1 = m_start.x + m_normal.x * offset;
    float y1 = m_start.y + m_normal.y * offset;
    float x2 = m_end.x + m_normal.x * offset;
    float y2 = m_end.y + m_normal.y * offset;
    if (CFrameInterface::ClipLineFloat(clip, x1, y1, x2, y2)) {
      target->DrawLineAntialiased(x1, y1, x2, y2, &color);
    }
  };
  stroke(1.0f, m_outside);
  stroke(-1.0f, m_outside);
  // The middle stroke goes last, so it stays on top where the antialiased edges of the outside
  // strokes reach it.
  stroke(0.0f, m_middle);
}

bool CAnimatedLinePiece::WriteSignature(CFrameSignature& signature) const
{
  WriteCommonSignature(signature);
  signature.AppendValue(m_clip);
  for (const SFloatPair& point : {m_start, m_end, m_normal}) {
    signature.AppendValue(point);
  }
  for (const CColor* color : {&m_middle, &m_outside}) {
    signature.AppendValue(color->GetBGRA());
    signature.AppendValue(color->GetFlags());
  }
  return true;
}
