/*
 * Passes an animated entity's start, step and messages on to the embedded looping behaviour and
 * runs the stop action when the behaviour's update returns false. Begin refuses a part that is not
 * an animated entity; the other two methods ignore it.
 */
#include "ai/devices/PlaySequenceLoopedAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/Action.h"

IMPLEMENT_PERSISTENT(CPlaySequenceLoopedAI, 5.0f, CFlyweightLayerPartAI)

void CPlaySequenceLoopedAI::DeclareProperties(CPropertyBuilder<CPlaySequenceLoopedAI>& p)
{
  p.Embedded("Behavior", &CPlaySequenceLoopedAI::m_behavior);
  p.Object("Stop Action", &CPlaySequenceLoopedAI::m_stopAction, CAction::GetStaticClassInfo())
      .DefaultClassNamed("CSendAIDoneMessage");
}

void CPlaySequenceLoopedAI::SetStopAction(CAction* action)
{
  m_stopAction.Reset(action);
}

bool CPlaySequenceLoopedAI::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  return entity != nullptr && m_behavior.Begin(entity);
}

void CPlaySequenceLoopedAI::Update(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  // The cast is tested first, so a part of another kind never counts as a loop that has ended.
  if (entity != nullptr && !m_behavior.Update(step, entity)) {
    RunOwnAction(owner, m_stopAction);
  }
}

bool CPlaySequenceLoopedAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  return entity != nullptr && m_behavior.HandleMessage(entity, message);
}
