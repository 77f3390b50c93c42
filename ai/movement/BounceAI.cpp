/*
 * Mirrors an entity's negative height to the same height above zero and reverses its fall, keeping
 * nothing about the entity between calls.
 */
#include "ai/movement/BounceAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityMovable.h"

IMPLEMENT_PERSISTENT(CBounceAI, 1.0f, CFlyweightLayerPartAI)

void CBounceAI::DeclareProperties(CPropertyBuilder<CBounceAI>& p)
{
  p.Float("Bounce Dampen", &CBounceAI::m_bounceDampen, 0.5f, 1, 0.0f, 1.0f, 0.005f);
}

void CBounceAI::Update(CLayerPart* owner, float)
{
  auto* movable = dynamic_cast<CEntityMovable*>(owner);
  if (movable == nullptr) {
    return;
  }
  const float height = movable->GetHeight();
  // Written as a negation so that a NaN height leaves here too.
  if (!(height < 0.0f)) {
    return;
  }
  movable->SetRenderingHeightFloat(-height);
  SMotionVector velocity = *movable->GetVelocityRecord();
  if (velocity.z < 0.0f) {
    // At a dampen value of 0.5, height -3 and speed -8 become 3 and 4.
    velocity.z = -(velocity.z * m_bounceDampen);
    movable->SetVelocity(velocity);
  }
}
