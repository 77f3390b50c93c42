#pragma once
// CLegPathCache: the way-point paths a walker's repeated legs found, so that
// a patrol walking the same leg again follows the points its first plan found
// instead of planning anew. A leg is known by its two ends: the end exactly
// (rounded to pixels), the start within a few pixels, since a walk arrives
// near its corner rather than on it. Nothing the path search learns is ever
// unlearned while its map lives, so an entry stays good until the walk along
// it fails (its owner forgets it), the map changes (another layer) or newer
// legs push it out. Not saved: a loaded game plans each leg once again.

#include "core/ScalarProperties.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CLayer;

class CLegPathCache
{
public:
  // The legs kept; a patrol walks a handful of corners.
  static constexpr std::size_t kMostLegs = 16;
  // A start at most this far (squared pixels) from a kept leg's start is
  // the same leg.
  static constexpr std::int64_t kSameStartSquared = 100;

  // The points of the leg to the end from near the start on the layer, or
  // none.
  const std::vector<SIntPair>* Find(const CLayer* layer, const SIntPair& start, const SIntPair& end) const;
  // Keeps the points a plan found for the leg (the oldest leg goes when the
  // cache is full).
  void Store(const CLayer* layer, const SIntPair& start, const SIntPair& end, std::vector<SIntPair> points);
  // Drops every leg ending at the point.
  void ForgetLegsTo(const SIntPair& end);
  std::size_t GetLegCount() const { return m_legs.size(); }

private:
  struct SLeg {
    SIntPair start;
    SIntPair end;
    std::vector<SIntPair> points;
  };

  const CLayer* m_layer = nullptr;
  std::vector<SLeg> m_legs;
};
