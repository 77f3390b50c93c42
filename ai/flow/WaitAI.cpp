/*
 * Counts m_timeLeft down from m_timeToWait and runs the done action in the update that brings it
 * to zero. The optional behaviour is begun along with the wait and is updated ahead of the
 * countdown, also after the time has run out.
 */
#include "ai/flow/WaitAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"
#include "kernel/Action.h"

IMPLEMENT_PERSISTENT(CWaitAI, 1.0f, CLayerPartAI)

void CWaitAI::DeclareProperties(CPropertyBuilder<CWaitAI>& p)
{
  p.Float("Time To Wait", &CWaitAI::m_timeToWait, 1.0f, 1, 0.0f, 99999.0f).Unit("Seconds");
  p.Float("Time Left", &CWaitAI::m_timeLeft, 0.0f).Unit("Seconds");
  p.Object("Done Action", &CWaitAI::m_doneAction, CAction::GetStaticClassInfo())
      .DefaultClassNamed("CSendAIDoneMessage");
  p.Object("Behavior to run", &CWaitAI::m_behavior, CEntityBehavior::GetStaticClassInfo());
}

void CWaitAI::SetDoneAction(CAction* action)
{
  m_doneAction.Reset(action);
}

void CWaitAI::SetBehavior(CEntityBehavior* behavior)
{
  m_behavior.Reset(behavior);
}

// A behaviour works on an entity; on any other owner it is not run at all,
// since behaviours may reach through the entity they are given.
bool CWaitAI::Begin(CLayerPart* owner)
{
  // Set ahead of the tests below, so the wait runs for owners that are no entity too, although
  // Begin then returns false.
  m_timeLeft = m_timeToWait;
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (m_behavior.Get() == nullptr || entity == nullptr) {
    return false;
  }
  return m_behavior.Get()->Begin(entity);
}

void CWaitAI::Update(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (m_behavior.Get() != nullptr && entity != nullptr) {
    m_behavior.Get()->Update(step, entity);
  }
  if (m_timeLeft <= 0.0f) {
    return;
  }
  m_timeLeft -= step;
  if (m_timeLeft <= 0.0f) {
    // With 0.25 left and a step of 0.5 the rest is -0.25 and becomes 0. This comes before the
    // action, so that if the action begins this AI again, the fresh time is not overwritten.
    m_timeLeft = 0.0f;
    RunOwnAction(owner, m_doneAction);
  }
}
