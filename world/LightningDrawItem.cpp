/*
 * Draws one run of a bolt's segments and keeps the rectangle the run covers. Apart from that
 * rectangle an item holds no geometry: points, perpendicular and outline are read from the part at
 * each call, so the part must outlive its use. SetSegments has to come before drawing, and again
 * after the part makes new points, or run and rectangle no longer fit the bolt.
 */
#include "world/LightningDrawItem.h"

#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "world/LightningLayerPart.h"

#include <algorithm>
#include <cmath>

namespace
{

const CColor& FlankColor()
{
  static const CColor purple(103, 35, 166, 255);
  return purple;
}

const CColor& CoreColor()
{
  static const CColor white(255, 255, 255, 255);
  return white;
}

int RoundToInt(float value)
{
  return static_cast<int>(std::lrint(value));
}

} // namespace

// The part's points must already exist up to index last + 1, because the rectangle is computed at
// once.
void CLightningDrawItem::SetSegments(CLightningLayerPart* part, int first, int last)
{
  m_part = part;
  m_firstSegment = first;
  m_lastSegment = last;
  ComputeRect();
}

// The first point, then both flanks of every later point of the run; right
// and bottom one past the last pixel. Rounding keeps the order of values, so
// the extremes are found first and only they are rounded.
void CLightningDrawItem::ComputeRect()
{
  const auto& points = m_part->GetPoints();
  const SFloatPair& p = m_part->GetPerpendicular();
  const SFloatPair& first = points[static_cast<std::size_t>(m_firstSegment)];
  float left = first.x, right = first.x, top = first.y, bottom = first.y;
  for (int k = m_firstSegment + 1; k <= m_lastSegment + 1; ++k) {
    const SFloatPair& point = points[static_cast<std::size_t>(k)];
    // Both signs are tried, since the perpendicular may point either way along each axis.
    for (const float x : {point.x + p.x, point.x - p.x}) {
      left = std::min(left, x);
      right = std::max(right, x);
    }
    for (const float y : {point.y + p.y, point.y - p.y}) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Extremes of 10.2 and 14.6 round to 10 and 15, giving left 10 and right 16.
  m_rect = CRect(RoundToInt(left), RoundToInt(top), RoundToInt(right) + 1, RoundToInt(bottom) + 1);
}

void CLightningDrawItem::Draw(CFrameInterface* target)
{
  const auto& points = m_part->GetPoints();
  const SFloatPair& p = m_part->GetPerpendicular();
  for (int k = m_firstSegment; k <= m_lastSegment; ++k) {
    const SFloatPair& a = points[static_cast<std::size_t>(k)];
    const SFloatPair& b = points[static_cast<std::size_t>(k + 1)];
    target->DrawLineAntialiased(a.x + p.x, a.y + p.y, b.x + p.x, b.y + p.y, &FlankColor());
    target->DrawLineAntialiased(a.x - p.x, a.y - p.y, b.x - p.x, b.y - p.y, &FlankColor());
    // The core goes last so that it lies over the soft edges of the flanks.
    target->DrawLineAntialiased(a.x, a.y, b.x, b.y, &CoreColor());
  }
}

void CLightningDrawItem::DrawOutline(CFrameInterface* target, const CColor* color)
{
  if (m_firstSegment != 0) {
    return;
  }
  // The first line is the bolt's track on the ground, free of any height; the others are its
  // raised axis and the two sides, one width vector away.
  const SFloatPair ground{m_part->GetX(), m_part->GetY()};
  const SFloatPair s = m_part->GetStart();
  const SFloatPair e = m_part->GetEnd();
  const SFloatPair w = m_part->GetWidthVector();
  target->DrawLineAntialiased(ground.x, ground.y, ground.x + m_part->GetXLength(), ground.y + m_part->GetYLength(),
                              color);
  target->DrawLineAntialiased(s.x, s.y, e.x, e.y, color);
  target->DrawLineAntialiased(s.x + w.x, s.y + w.y, e.x + w.x, e.y + w.y, color);
  target->DrawLineAntialiased(s.x - w.x, s.y - w.y, e.x - w.x, e.y - w.y, color);
}

bool CLightningDrawItem::HitTest(int x, int y)
{
  return m_part != nullptr && m_part->HitTest(x, y, 2);
}
