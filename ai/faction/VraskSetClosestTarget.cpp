/*
 * Finds the nearest part that passes the category, flag, cone and exclusion filters and makes it
 * the owner's current target. Begin collects the inherited settings and passes them to the static
 * search, which asks the layer's grid for candidates in a box and then measures them one by one.
 * Distances stay squared and the vertical difference is scaled before squaring, so the reach is an
 * ellipse inside that box.
 */
#include "ai/faction/VraskSetClosestTarget.h"

#include "core/FastMath.h"
#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "core/TempList.h"
#include "entities/EntityAnimated.h"
#include "graphics/Rect.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/SortList2D.h"

#include <cmath>

namespace
{
bool ListHolds(const CObjectPointerList& list, const CLayerPart* part)
{
  const CStampedPart* wanted = part;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (list.GetPart(i) == wanted) {
      return true;
    }
  }
  return false;
}
} // namespace

IMPLEMENT_PERSISTENT(CVraskSetClosestTarget, 1.0f, CEntityBehaviorStateSetClosestTarget)

void CVraskSetClosestTarget::DeclareProperties(CPropertyBuilder<CVraskSetClosestTarget>&) {}

bool CVraskSetClosestTarget::Begin(CEntityAnimated* entity)
{
  // The cast selects the CLayerPart overload; without it this method would call itself forever.
  return Begin(static_cast<CLayerPart*>(entity));
}

bool CVraskSetClosestTarget::Begin(CLayerPart* owner)
{
  if (owner == nullptr) {
    return false;
  }
  // The setting is the full opening of the cone, while the search compares bearings to either
  // side, so half goes in: 1.0 radian admits bearings from -0.5 to 0.5.
  CLayerPart* found = FindClosestTarget(owner, GetMaxDistance(), GetRequiredFlags(), GetValidTargets(),
                                        GetVisionConeRadians() * 0.5f, GetExclusionList());
  // Set even when the search found nothing, so a failed search clears the previous target.
  owner->SetCurrentTarget(found);
  return owner->GetCurrentTarget() != nullptr;
}

CLayerPart* CVraskSetClosestTarget::FindClosestTarget(CLayerPart* owner, std::uint32_t maxDistance,
                                                      std::uint32_t requiredFlags, std::uint32_t validBits,
                                                      float halfCone, const CObjectPointerList* exclusions)
{
  // An empty category filter would let the grid answer every part; a target
  // must share a category with the valid ones.
  if (maxDistance < 1 || owner == nullptr || (validBits & 0xFFFFu) == 0) {
    return nullptr;
  }
  CLayer* layer = owner->GetLayer();
  if (layer == nullptr || layer->GetGrid() == nullptr) {
    return nullptr;
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  const double reach = static_cast<double>(maxDistance);
  const double cx = std::lround(centre.x);
  const double cy = std::lround(centre.y);
  const double halfHeight = reach * CLayerPart::kInverseVerticalFactor;
  // Converting a double outside the int range is undefined, and maxDistance can exceed that range:
  // 3000000000 around a centre of 0 gives edges at -2147483647 and 2147483647.
  const auto clamp = [](double value) {
    return static_cast<int>(std::fmax(-2147483647.0, std::fmin(2147483647.0, value)));
  };
  const CRect box(clamp(cx - reach), clamp(std::round(cy - halfHeight)), clamp(cx + reach),
                  clamp(std::round(cy + halfHeight)));

  CTempList found;
  BorrowTempList(found);
  layer->GetGrid()->Query(*found, &box, ShapeKindShape, requiredFlags, 0, validBits & 0xFFFFu);
  // A half cone of zero, or of half a turn and more, means no angle limit.
  const bool testsAngle = halfCone != 0.0f && halfCone < kFastPi;
  // Starts at the squared reach and shrinks to the best match so far. With a reach of 100 it is
  // 10000; a part at 60 lowers it to 3600, and a later one at 80 (6400) is skipped. A part exactly
  // at the limit loses, so on a tie the first one visited, with the higher index, stays.
  float limit = static_cast<float>(reach * reach);
  CLayerPart* best = nullptr;
  for (std::uint32_t i = found->GetCount(); i-- > 0;) {
    auto* part = found->GetPartAs<CLayerPart>(i);
    if (part == nullptr || part == owner) {
      continue;
    }
    SFloatPair other;
    part->GetCenter(other);
    const float dx = other.x - centre.x;
    const float dy = (other.y - centre.y) * CLayerPart::kVerticalFactor;
    const float distance = dx * dx + dy * dy;
    if (!(distance < limit)) {
      continue;
    }
    if (testsAngle &&
        std::fabs(owner->GetRelativeBearingToPart(part, nullptr, CLayerPart::kInverseVerticalFactor)) > halfCone) {
      continue;
    }
    if (exclusions != nullptr && ListHolds(*exclusions, part)) {
      continue;
    }
    best = part;
    limit = distance;
  }
  // The borrowed list goes back on the one path out of the loop; an early return added after the
  // borrow would have to return it too.
  ReturnTempList(found);
  return best;
}
