/*
 * Counts m_timeLeft down beside a child AI and lets that one value decide whether the child takes
 * part. Begin has to fill it from m_maxTime, because at zero the AI counts as finished. Update
 * lowers it and runs the done action when it is used up.
 */
#include "ai/flow/LimitedTimeAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/Action.h"

IMPLEMENT_PERSISTENT(CLimitedTimeAI, 1.0f, CLayerPartAI)

void CLimitedTimeAI::DeclareProperties(CPropertyBuilder<CLimitedTimeAI>& p)
{
  p.Object("What To Do", &CLimitedTimeAI::m_child, CLayerPartAI::GetStaticClassInfo());
  p.Float("Max Time", &CLimitedTimeAI::m_maxTime, 1.0f, 1, 0.0f, 99999.0f).Unit("Seconds");
  p.Float("Time Left", &CLimitedTimeAI::m_timeLeft, 0.0f).Unit("Seconds");
  p.Object("Done Action", &CLimitedTimeAI::m_doneAction, CAction::GetStaticClassInfo())
      .DefaultClassNamed("CSendAIDoneMessage");
}

void CLimitedTimeAI::SetChild(CLayerPartAI* child)
{
  m_child.Reset(child);
}

void CLimitedTimeAI::SetDoneAction(CAction* action)
{
  m_doneAction.Reset(action);
}

bool CLimitedTimeAI::Begin(CLayerPart* owner)
{
  m_timeLeft = m_maxTime;
  // A missing child gives false, but the time has been set and still runs out.
  return m_child.Get() != nullptr && m_child.Get()->Begin(owner);
}

void CLimitedTimeAI::Update(CLayerPart* owner, float step)
{
  if (m_timeLeft <= 0.0f) {
    return;
  }
  if (CLayerPartAI* child = m_child.Get()) {
    // The child runs before the time is taken off, so it gets a whole step at the end: with 0.1
    // left and a step of 0.25 it is updated by 0.25, and the rest of -0.15 is set to zero.
    child->Update(owner, step);
  }
  m_timeLeft -= step;
  if (m_timeLeft <= 0.0f) {
    // Stored before the action runs, so an action that reaches back into this AI already finds the
    // time up.
    m_timeLeft = 0.0f;
    RunOwnAction(owner, m_doneAction);
  }
}

bool CLimitedTimeAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  return m_timeLeft > 0.0f && m_child.Get() != nullptr && m_child.Get()->HandleMessage(owner, message);
}

void CLimitedTimeAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                               const SFloatPair& contactNormal, float passThrough)
{
  if (m_timeLeft > 0.0f && m_child.Get() != nullptr) {
    m_child.Get()->OnCollide(owner, other, contactPoint, contactNormal, passThrough);
  }
}
