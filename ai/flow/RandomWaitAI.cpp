/*
 * Draws a waiting time in Begin, counts it down in Update and reports the end once. m_timeLeft
 * carries the state: above zero the wait is on, and at zero Update does nothing until Begin draws
 * again. The optional behaviour runs beside the wait and has no say in its length.
 */
#include "ai/flow/RandomWaitAI.h"

#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"

IMPLEMENT_PERSISTENT(CRandomWaitAI, 1.0f, CLayerPartAI)

void CRandomWaitAI::DeclareProperties(CPropertyBuilder<CRandomWaitAI>& p)
{
  p.Float("Time to Wait", &CRandomWaitAI::m_timeToWait, 0.0f, 1, 0.0f, 100000.0f).Unit("Seconds");
  p.Float("Plus or Minus", &CRandomWaitAI::m_plusOrMinus, 0.0f, 1, 0.0f, 100000.0f).Unit("Seconds");
  p.Float("Time Left", &CRandomWaitAI::m_timeLeft, 0.0f, 0).Unit("Seconds");
  p.Object("Done Action", &CRandomWaitAI::m_doneAction, CAction::GetStaticClassInfo())
      .DefaultClassNamed("CSendAIDoneMessage");
  p.Object("Behavior to run", &CRandomWaitAI::m_behavior, CEntityBehavior::GetStaticClassInfo());
}

void CRandomWaitAI::SetDoneAction(CAction* action)
{
  m_doneAction.Reset(action);
}

void CRandomWaitAI::SetBehavior(CEntityBehavior* behavior)
{
  m_behavior.Reset(behavior);
}

// A behaviour works on an entity; on any other owner it is not run at all,
// since behaviours may reach through the entity they are given.
bool CRandomWaitAI::Begin(CLayerPart* owner)
{
  // A base of 2 with a spread of 0.5 gives 1.5 to 2.5 seconds. A base of 1 with a spread of 3 can
  // give -2, which is raised to kShortestWait.
  m_timeLeft = m_timeToWait + GetSharedRandom().RandomFloat(-m_plusOrMinus, m_plusOrMinus);
  if (m_timeLeft <= 0.0f) {
    // At zero Update would take the wait for finished and would not send the report.
    m_timeLeft = kShortestWait;
  }
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (m_behavior.Get() == nullptr || entity == nullptr) {
    // False concerns the behaviour alone, as the wait has already been set and runs out all the
    // same.
    return false;
  }
  return m_behavior.Get()->Begin(entity);
}

void CRandomWaitAI::Update(CLayerPart* owner, float step)
{
  if (m_timeLeft <= 0.0f) {
    return;
  }
  // Time is taken off first, so the step that ends the wait no longer updates the behaviour.
  m_timeLeft -= step;
  if (m_timeLeft > 0.0f) {
    auto* entity = dynamic_cast<CEntityAnimated*>(owner);
    if (m_behavior.Get() != nullptr && entity != nullptr) {
      m_behavior.Get()->Update(step, entity);
    }
    return;
  }
  // Cleared before the report goes out, so that a wait newly drawn by a Begin in reply is not
  // overwritten.
  m_timeLeft = 0.0f;
  if (m_doneAction.Get() != nullptr) {
    RunOwnAction(owner, m_doneAction);
  } else if (owner != nullptr) {
    CAIMessage done(CLayerPart::GetAIDoneType());
    owner->HandleMessage(done);
  }
}
