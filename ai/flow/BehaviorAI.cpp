/*
 * Drives an entity behaviour through the AI calls: Begin starts it, Update steps it, and its end
 * becomes a message to the owner. Both need an animated entity as owner and a behaviour to run.
 */
#include "ai/flow/BehaviorAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"
#include "kernel/messages/AIMessage.h"

IMPLEMENT_PERSISTENT(CBehaviorAI, 1.0f, CLayerPartAI)

void CBehaviorAI::DeclareProperties(CPropertyBuilder<CBehaviorAI>& p)
{
  p.Object("Behavior", &CBehaviorAI::m_behavior, CEntityBehavior::GetStaticClassInfo());
}

CEntityBehavior* CBehaviorAI::GetBehavior() const
{
  return m_behavior.Get();
}

void CBehaviorAI::SetBehavior(CEntityBehavior* behavior)
{
  m_behavior.Reset(behavior);
}

bool CBehaviorAI::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  CEntityBehavior* behavior = GetBehavior();
  if (entity != nullptr && behavior != nullptr) {
    behavior->Begin(entity);
  }
  // The result is true even when nothing was started, and the behaviour's own result is not passed
  // on.
  return true;
}

void CBehaviorAI::Update(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  CEntityBehavior* behavior = GetBehavior();
  if (entity == nullptr || behavior == nullptr) {
    return;
  }
  // A false result means finished. That is not recorded here, so the message is sent again in each
  // later update that also returns false.
  if (!behavior->Update(step, entity)) {
    CAIMessage done(CLayerPart::GetAIDoneType());
    owner->HandleMessage(done);
  }
}
