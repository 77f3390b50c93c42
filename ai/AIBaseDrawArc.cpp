// CAIBase::DrawArc, kept apart from the AI base's other operations: the
// debug arcs of the targeting and shooting behaviours.

#include "ai/AIBase.h"

#include "graphics/Color.h"
#include "graphics/FrameInterface.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kFewestArcSegments = 2;
constexpr int kMostArcSegments = 25;
constexpr float kTwoPi = 6.2831855f;
} // namespace

void CAIBase::DrawArc(CFrameInterface* frame, const SFloatPair& centre, float radius, float yScale,
                      const CColor& colour, float startAngle, float endAngle)
{
  if (frame == nullptr || !std::isfinite(startAngle) || !std::isfinite(endAngle)) {
    return;
  }
  // As many segments as the part of a full ellipse the arc spans.
  const float span = std::fabs(endAngle - startAngle);
  const int full = std::clamp(static_cast<int>(std::fabs(radius) / 4.0f), 10, kMostArcSegments);
  const int segments =
      std::clamp(static_cast<int>(std::ceil(static_cast<float>(full) * std::min(span, kTwoPi) / kTwoPi)),
                 kFewestArcSegments, kMostArcSegments);
  const auto pointAt = [&](int i, int& x, int& y) {
    const float angle = startAngle + (endAngle - startAngle) * static_cast<float>(i) / static_cast<float>(segments);
    x = static_cast<int>(centre.x + radius * std::cos(angle));
    y = static_cast<int>(centre.y + yScale * radius * std::sin(angle));
  };
  const int cx = static_cast<int>(centre.x);
  const int cy = static_cast<int>(centre.y);
  int x0 = 0;
  int y0 = 0;
  pointAt(0, x0, y0);
  frame->DrawLine(cx, cy, x0, y0, &colour);
  for (int i = 1; i <= segments; ++i) {
    int x1 = 0;
    int y1 = 0;
    pointAt(i, x1, y1);
    frame->DrawLine(x0, y0, x1, y1, &colour);
    x0 = x1;
    y0 = y1;
  }
  frame->DrawLine(x0, y0, cx, cy, &colour);
}
