/*
 * Holds a movable entity's vertical acceleration at kGravity and, when it falls to the ground
 * height, turns the fall into a rise scaled by its bounce factor and runs the bounce action.
 */
#include "ai/movement/GravityAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityMovable.h"
#include "kernel/Action.h"

IMPLEMENT_PERSISTENT(CGravityAI, 2.0f, CLayerPartAI)

void CGravityAI::DeclareProperties(CPropertyBuilder<CGravityAI>& p)
{
  p.Object("BounceAction", &CGravityAI::m_bounceAction, CAction::GetStaticClassInfo());
  p.Float("Ground Height", &CGravityAI::m_groundHeight, 0.0f);
}

void CGravityAI::SetBounceAction(CAction* action)
{
  m_bounceAction.Reset(action);
}

void CGravityAI::Update(CLayerPart* owner, float)
{
  auto* entity = dynamic_cast<CEntityMovable*>(owner);
  if (entity == nullptr) {
    return;
  }
  SMotionVector acceleration = *entity->GetAccelerationRecord();
  if (acceleration.z != kGravity) {
    acceleration.z = kGravity;
    entity->SetAcceleration(acceleration);
  }
  SMotionVector velocity = *entity->GetVelocityRecord();
  const float height = entity->GetHeight();
  // Only a falling entity bounces. Without the speed test, one already rising but not yet above
  // the ground would be turned down again.
  if (height > m_groundHeight || velocity.z >= 0.0f) {
    return;
  }
  // A fall of -20 with a bounce factor of 0.5 becomes a rise of 10.
  velocity.z = -velocity.z * entity->GetBounceFactor();
  entity->SetVelocity(velocity);
  // Mirrored above the ground, as far as it sank below it.
  entity->SetRenderingHeightFloat(-height);
  RunOwnAction(owner, m_bounceAction);
}
