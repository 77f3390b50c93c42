#include "entities/RadiusDamage.h"

#include "core/ObjectPointerList.h"
#include "entities/EntityDestructable.h"
#include "graphics/Polygon2D.h"
#include "graphics/Rect.h"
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
  return !record->TraceLine(centre, segment, nullptr, &hit, 0, 0, nullptr, nullptr);
}

} // namespace

void ApplyRadiusDamage(CLayer* layer, const SFloatPair& centre, CLayerPart* excluded, float radius, float centreDamage,
                       int damageType, CLayerPart* source, bool needsLineOfSight, const CClassInfo* classInfo)
{
  if (layer == nullptr || !(radius > 0.0f)) {
    return;
  }
  const int reach = static_cast<int>(std::ceil(radius)) + 1;
  const CRect area(static_cast<int>(centre.x) - reach, static_cast<int>(centre.y) - reach,
                   static_cast<int>(centre.x) + reach + 1, static_cast<int>(centre.y) + reach + 1);
  CObjectPointerList parts;
  layer->QueryParts(parts, &area, ShapeKindCentre, LayerPartActive, 0, 0);
  for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
    auto* part = parts.GetPartAs<CLayerPart>(i);
    if (part == excluded || (classInfo != nullptr && !part->IsKindOf(classInfo))) {
      continue;
    }
    auto* target = dynamic_cast<CEntityDestructable*>(part);
    // A part killed by an earlier blow of this explosion may have been
    // deactivated since the query.
    if (target == nullptr || (part->GetFlags() & LayerPartActive) == 0) {
      continue;
    }
    const float distance = std::sqrt(part->DistanceSquaredTo(centre, CLayerPart::kVerticalFactor));
    if (distance > radius || (needsLineOfSight && !InClearLine(*layer, part, excluded, centre))) {
      continue;
    }
    target->TakeDamage(centreDamage - distance * centreDamage / radius, damageType, source);
  }
}
