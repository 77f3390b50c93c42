/*
 * Runs the action in one update and sends the done message in the later ones, with
 * m_executedAction choosing between the two.
 */
#include "ai/flow/ActionAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"

IMPLEMENT_PERSISTENT(CActionAI, 2.0f, CLayerPartAI)

void CActionAI::DeclareProperties(CPropertyBuilder<CActionAI>& p)
{
  p.Object("Action", &CActionAI::m_action, CAction::GetStaticClassInfo());
  p.Byte("Executed Action", &CActionAI::m_executedAction, 0);
}

void CActionAI::SetAction(CAction* action)
{
  // Reset takes over the given action and deletes the one held before.
  m_action.Reset(action);
}

void CActionAI::Update(CLayerPart* owner, float)
{
  if (m_executedAction == 0) {
    // Set first: the action may reach this AI again (through the owner).
    m_executedAction = 1;
    RunOwnAction(owner, m_action);
    // Returning here leaves the first done message to the next update, so the action and the
    // report do not share a step.
    return;
  }
  if (owner != nullptr) {
    CAIMessage done(CLayerPart::GetAIDoneType());
    owner->HandleMessage(done);
  }
}

void CActionAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (CAction* action = m_action.Get()) {
    action->DrawDebug(owner, frame);
  }
}
