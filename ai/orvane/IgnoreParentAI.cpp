/*
 * Answers the collision query by comparing the other part with the owner's creator. AllowCollision
 * only forwards, so a derived class changes the rule in AllowsContactWith.
 */
#include "ai/orvane/IgnoreParentAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CIgnoreParentAI, 1.0f, CLayerPartAI)

void CIgnoreParentAI::DeclareProperties(CPropertyBuilder<CIgnoreParentAI>&) {}

bool CIgnoreParentAI::AllowCollision(CLayerPart* owner, CLayerPart* other, CSegment2D*)
{
  return AllowsContactWith(owner, other);
}

bool CIgnoreParentAI::AllowsContactWith(CLayerPart* owner, CLayerPart* other)
{
  CLayerPart* creator = owner != nullptr ? owner->GetCreatedBy() : nullptr;
  // Without the first test a null other would equal a null creator and be refused.
  return creator == nullptr || other != creator;
}
