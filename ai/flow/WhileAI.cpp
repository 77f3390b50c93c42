/*
 * Tests a condition at each update and hands the time step to the child only when it holds;
 * otherwise the done action runs. The outcome is not stored, so messages, collisions and debug
 * drawing reach the child whether or not the condition held last time.
 */
#include "ai/flow/WhileAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/Action.h"

IMPLEMENT_PERSISTENT(CWhileAI, 1.0f, CLayerPartAI)

void CWhileAI::DeclareProperties(CPropertyBuilder<CWhileAI>& p)
{
  p.Object("Condition to test", &CWhileAI::m_condition, CAction::GetStaticClassInfo());
  p.Object("What to do while waiting", &CWhileAI::m_child, CLayerPartAI::GetStaticClassInfo());
  p.Object("Done Action", &CWhileAI::m_doneAction, CAction::GetStaticClassInfo())
      .DefaultClassNamed("CSendAIDoneMessage");
}

void CWhileAI::SetCondition(CAction* condition)
{
  m_condition.Reset(condition);
}

void CWhileAI::SetChild(CLayerPartAI* child)
{
  m_child.Reset(child);
}

void CWhileAI::SetDoneAction(CAction* action)
{
  m_doneAction.Reset(action);
}

bool CWhileAI::Begin(CLayerPart* owner)
{
  // The condition is not tested here: the child is begun even if the first update then finds the
  // condition failing.
  return m_child.Get() != nullptr && m_child.Get()->Begin(owner);
}

void CWhileAI::Update(CLayerPart* owner, float step)
{
  // No condition counts as one that holds, so the child then simply keeps running.
  const bool holds = m_condition.Get() == nullptr || RunOwnAction(owner, m_condition);
  if (!holds) {
    RunOwnAction(owner, m_doneAction);
    // The child gets no step in this round. When the condition holds again, it goes on from where
    // it stood, without a new Begin.
    return;
  }
  if (CLayerPartAI* child = m_child.Get()) {
    child->Update(owner, step);
  }
}

bool CWhileAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  return m_child.Get() != nullptr && m_child.Get()->HandleMessage(owner, message);
}

void CWhileAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                         const SFloatPair& contactNormal, float passThrough)
{
  if (CLayerPartAI* child = m_child.Get()) {
    child->OnCollide(owner, other, contactPoint, contactNormal, passThrough);
  }
}

void CWhileAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (CLayerPartAI* child = m_child.Get()) {
    child->DrawDebug(owner, frame);
  }
}
