/*
 * Remembers planned paths for one layer at a time, oldest first. The pointer Find returns leads
 * into the stored legs, so it must not be used after a later Store or ForgetLegsTo, which may move
 * or erase them.
 */
#include "entities/LegPathCache.h"

#include <algorithm>
#include <utility>

namespace
{
bool SamePoint(const SIntPair& a, const SIntPair& b)
{
  return a.x == b.x && a.y == b.y;
}

std::int64_t SquaredDistance(const SIntPair& a, const SIntPair& b)
{
  // Widened before subtracting, so that distant points cannot overflow an int.
  const std::int64_t dx = std::int64_t(a.x) - b.x;
  const std::int64_t dy = std::int64_t(a.y) - b.y;
  return dx * dx + dy * dy;
}
} // namespace

const std::vector<SIntPair>* CLegPathCache::Find(const CLayer* layer, const SIntPair& start, const SIntPair& end) const
{
  if (layer != m_layer) {
    return nullptr;
  }
  for (const SLeg& leg : m_legs) {
    // A start off by (6, 8) gives 36 + 64 = 100 and still matches; (7, 8) gives 113 and does not.
    if (SamePoint(leg.end, end) && SquaredDistance(leg.start, start) <= kSameStartSquared) {
      return &leg.points;
    }
  }
  return nullptr;
}

void CLegPathCache::Store(const CLayer* layer, const SIntPair& start, const SIntPair& end, std::vector<SIntPair> points)
{
  if (layer != m_layer) {
    m_legs.clear();
    m_layer = layer;
  }
  if (m_legs.size() >= kMostLegs) {
    // New legs are added at the back, so the front one is the oldest.
    m_legs.erase(m_legs.begin());
  }
  m_legs.push_back({start, end, std::move(points)});
}

void CLegPathCache::ForgetLegsTo(const SIntPair& end)
{
  m_legs.erase(
      std::remove_if(m_legs.begin(), m_legs.end(), [&end](const SLeg& leg) { return SamePoint(leg.end, end); }),
      m_legs.end());
}
