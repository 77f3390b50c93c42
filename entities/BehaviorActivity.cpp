/*
 * Runs an embedded behaviour queue on an owner that must be an animated entity: Begin starts the
 * queue, and Update steps it and reports its completion to the owner by message.
 */
#include "entities/BehaviorActivity.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/messages/AIMessage.h"

IMPLEMENT_PERSISTENT(CBehaviorActivity, 1.0f, CLayerPartAI)

void CBehaviorActivity::DeclareProperties(CPropertyBuilder<CBehaviorActivity>& p)
{
  p.Embedded("Behavior Queue", &CBehaviorActivity::m_queue);
}

bool CBehaviorActivity::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return false;
  }
  m_queue.Begin(entity);
  return true;
}

void CBehaviorActivity::Update(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  m_queue.Update(step, entity);
  // Tested after the step, so the same update that finishes the last behaviour also sends the
  // message.
  if (m_queue.IsDone()) {
    CAIMessage done(CLayerPart::GetAIDoneType());
    owner->HandleMessage(done);
  }
}
