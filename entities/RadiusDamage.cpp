#include "entities/RadiusDamage.h"

#include "core/FastMath.h"
#include "core/ObjectPointerList.h"
#include "core/PersistentCast.h"
#include "core/TempList.h"
#include "entities/EntityDestructable.h"
#include "graphics/Polygon2D.h"
#include "graphics/Rect.h"
#include "kernel/CategoryList.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/LayerSaveData.h"

#include <cmath>

namespace
{

// Marks the part temporarily excluded from line tests for the scope.
class CExcludedFromLineScope
{
public:
  explicit CExcludedFromLineScope(CLayerPart* part)
      : m_part(part != nullptr && (part->GetFlags() & LayerPartTemporarilyExcluded) == 0 ? part : nullptr)
  {
    if (m_part != nullptr) {
      m_part->SetFlags(LayerPartTemporarilyExcluded);
    }
  }
  ~CExcludedFromLineScope()
  {
    if (m_part != nullptr) {
      m_part->ClearFlags(LayerPartTemporarilyExcluded);
    }
  }
  CExcludedFromLineScope(const CExcludedFromLineScope&) = delete;
  CExcludedFromLineScope& operator=(const CExcludedFromLineScope&) = delete;

private:
  CLayerPart* m_part;
};

// Neither the target nor the exploding part (which sits on the centre) may
// block the line between them.
// Characters of either side never shield others from a blast; 0 for a
// category the list lacks.
std::uint32_t CharacterCategoryMask()
{
  std::uint32_t mask = 0;
  for (const char* name : {"Player", "Enemy"}) {
    const int index = GetCategoryList().Find(name);
    if (index >= 0 && index < CCategoryList::kMaxCategoryBits) {
      mask |= 1u << index;
    }
  }
  return mask;
}

bool InClearLine(CLayer& layer, CLayerPart* part, CLayerPart* excluded, const SFloatPair& centre)
{
  CLayerSaveData* record = layer.GetSaveData();
  if (record == nullptr) {
    return true;
  }
  CExcludedFromLineScope target(part);
  CExcludedFromLineScope exploding(excluded);
  SFloatPair to;
  part->GetCenter(to);
  CSegment2D segment(centre, to, 0, false);
  CLayerPart* hit = nullptr;
  return !record->TraceLine(centre, segment, nullptr, &hit, 0, CharacterCategoryMask(), nullptr, nullptr);
}

} // namespace

void ApplyRadiusDamage(CLayer* layer, const SFloatPair& centre, CLayerPart* excluded, float radius, float centreDamage,
                       int damageType, CLayerPart* source, bool needsLineOfSight, const CClassInfo* classInfo)
{
  // A radius of 0 or less, or an amount that is no number, would divide by
  // nothing or spread NaN into hit points.
  if (layer == nullptr || !(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(centreDamage)) {
    return;
  }
  const float fallOff = centreDamage / radius;
  // The distance counts vertical differences kVerticalFactor times, so the
  // blast reaches less far up and down than across.
  const int reach = static_cast<int>(std::ceil(radius)) + 1;
  const int reachY = static_cast<int>(std::ceil(radius / CLayerPart::kVerticalFactor)) + 1;
  const CRect area(static_cast<int>(centre.x) - reach, static_cast<int>(centre.y) - reachY,
                   static_cast<int>(centre.x) + reach + 1, static_cast<int>(centre.y) + reachY + 1);
  // A pooled list: a damaged part may set off a blast of its own meanwhile,
  // which borrows another.
  CTempList parts;
  BorrowTempList(parts);
  CObjectPointerList& reached = *parts;
  layer->QueryParts(reached, &area, ShapeKindCentre, LayerPartActive, 0, 0);
  const float radiusSquared = radius * radius;
  const std::uint32_t count = reached.GetCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    auto* part = reached.GetPartAs<CLayerPart>(i);
    // The distance first: it is the cheapest test and rejects most parts.
    const float distanceSquared = part->DistanceSquaredTo(centre, CLayerPart::kVerticalFactor);
    if (distanceSquared > radiusSquared || part == excluded || (classInfo != nullptr && !part->IsKindOf(classInfo))) {
      continue;
    }
    auto* target = PersistentCast<CEntityDestructable>(part);
    // A part killed by an earlier blow of this explosion may have been
    // deactivated since the query.
    if (target == nullptr || (part->GetFlags() & LayerPartActive) == 0) {
      continue;
    }
    if (needsLineOfSight && !InClearLine(*layer, part, excluded, centre)) {
      continue;
    }
    target->TakeDamage(centreDamage - FastSqrt(distanceSquared) * fallOff, damageType, source);
  }
}
