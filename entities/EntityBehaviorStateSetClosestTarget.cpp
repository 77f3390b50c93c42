/*
 * Picks a target in Begin and has nothing left to do afterwards: Begin searches around the entity
 * with the stored settings and hands the result to the entity, and Update answers false at once. A
 * failed search makes Begin answer false, which lets a behaviour stack drop it and go on.
 * DrawDebug shows the same distance and cone that the search uses.
 */
#include "entities/EntityBehaviorStateSetClosestTarget.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "graphics/Color.h"
#include "kernel/AIBase.h"
#include "kernel/CategoryList.h"

#include <climits>

IMPLEMENT_PERSISTENT(CEntityBehaviorStateSetClosestTarget, 5.0f, CEntityBehavior)

void CEntityBehaviorStateSetClosestTarget::DeclareProperties(CPropertyBuilder<CEntityBehaviorStateSetClosestTarget>& p)
{
  p.Unsigned("Max Distance", &CEntityBehaviorStateSetClosestTarget::m_maxDistance, 300).Unit("Pixels");
  p.Float("Vision Cone", &CEntityBehaviorStateSetClosestTarget::m_visionCone, 90.0f, 1, 1.0f, 360.0f).Unit("Degrees");
  // This property and the next each own one bit of the same word, so RequireFlags and
  // SetRequiredFlagBits change what they show.
  p.Bit("Target/Must Be Collideable", &CEntityBehaviorStateSetClosestTarget::m_requiredFlags, LayerPartCollideable, 1);
  p.Bit("Target/Must Have HPs", &CEntityBehaviorStateSetClosestTarget::m_requiredFlags, LayerPartHasHitPoints, 1);
  // "Player" is content: a list without it (no categories read yet) leaves
  // the choice empty rather than failing.
  p.Flags("Target/Valid Targets", &CEntityBehaviorStateSetClosestTarget::m_validTargets, &GetCategoryList(), "Player")
      .DefaultMayBeMissing();
}

std::uint32_t CEntityBehaviorStateSetClosestTarget::GetRequiredFlags() const
{
  // Active is added on reading and not stored, so GetRequiredFlagBits and SetRequiredFlagBits
  // still carry the plain word.
  return m_requiredFlags | LayerPartActive;
}

bool CEntityBehaviorStateSetClosestTarget::Begin(CEntityAnimated* entity)
{
  // The search takes a signed radius; a larger unsigned distance would turn negative in the cast,
  // so it is capped.
  const int radius = m_maxDistance > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(m_maxDistance);
  // The cone is passed as the angle to either side of the facing: 90 degrees become about 0.785
  // radians each way.
  CLayerPart* nearest = entity->FindNearestPart(radius, GetRequiredFlags(), 0, GetValidTargets(),
                                                GetVisionConeRadians() * 0.5f, m_exclusions);
  entity->SetCurrentTarget(nearest);
  // Read back from the entity, so the answer reflects the target it really holds.
  return entity->GetCurrentTarget() != nullptr;
}

void CEntityBehaviorStateSetClosestTarget::DrawDebug(CEntityAnimated* entity, CFrameInterface* frame)
{
  const CColor colour(255, 100, 25, 255);
  SFloatPair centre;
  entity->GetCenter(centre);
  const float radius = static_cast<float>(m_maxDistance);
  const float cone = GetVisionConeRadians();
  // The limit lies just under a full turn, at about 359.99 degrees, so rounding in the conversion
  // of 360 degrees still gives the ellipse.
  if (cone >= 6.283011f) {
    CAIBase::DrawEllipse(frame, centre, radius, CLayerPart::kInverseVerticalFactor, colour);
    return;
  }
  const float facing = entity->GetFacing();
  CAIBase::DrawArc(frame, centre, radius, CLayerPart::kInverseVerticalFactor, colour, facing - cone * 0.5f,
                   facing + cone * 0.5f);
}
