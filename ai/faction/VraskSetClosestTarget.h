#pragma once
// CVraskSetClosestTarget: the faction AI's target search. It keeps the
// settings of the closest-target behaviour and measures distances on the
// map's slanted view (vertical differences count more), so that an enemy
// sees as far up and down the screen as the drawn cone suggests.

#include "entities/EntityBehaviorStateSetClosestTarget.h"

#include <cstdint>

class CLayerPart;
class CObjectPointerList;

class CVraskSetClosestTarget : public CEntityBehaviorStateSetClosestTarget
{
  DECLARE_PERSISTENT(CVraskSetClosestTarget)
public:
  // Makes the closest fitting part the owner's target (none when there is
  // none); true when the owner has a target afterwards.
  bool Begin(CLayerPart* owner);
  bool Begin(CEntityAnimated* entity) override;

  static CLayerPart* FindClosestTarget(CLayerPart* owner, std::uint32_t maxDistance, std::uint32_t requiredFlags,
                                       std::uint32_t validBits, float halfCone, const CObjectPointerList* exclusions);
};
