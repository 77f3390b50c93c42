/*
 * Watches an area for the change between empty and occupied, and runs a delayed action on each
 * change. Every Update first counts down the pending action, then queries the layer and asks the
 * subclass which candidate touches. Only one action can be pending, and it shares one countdown
 * and one instigator.
 */
#include "scripting/triggers/AnyTouchingTriggerAI.h"

#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "core/TempList.h"
#include "graphics/Rect.h"
#include "kernel/Action.h"
#include "kernel/CategoryList.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CAnyTouchingTriggerAI, 1.0f, CLayerPartAI)

void CAnyTouchingTriggerAI::DeclareProperties(CPropertyBuilder<CAnyTouchingTriggerAI>& p)
{
  p.Object("Enter Action", &CAnyTouchingTriggerAI::m_enterAction, CAction::GetStaticClassInfo());
  p.Float("Enter Action Delay", &CAnyTouchingTriggerAI::m_enterDelay, 0.0f, 1, 0.0f, 999999.0f);
  p.Object("Exit Action", &CAnyTouchingTriggerAI::m_exitAction, CAction::GetStaticClassInfo());
  p.Float("Exit Action Delay", &CAnyTouchingTriggerAI::m_exitDelay, 0.0f, 1, 0.0f, 999999.0f);
  p.Flags("What can Trigger/Triggered by", &CAnyTouchingTriggerAI::m_triggeredBy, &GetCategoryList());
  p.Byte("Debug/Anything touching", &CAnyTouchingTriggerAI::m_anythingTouching, 0, 0);
  p.ObjectRef("Debug/Action to Execute", &CAnyTouchingTriggerAI::m_actionToExecute, CAction::GetStaticClassInfo(), 0);
  p.Float("Debug/Countdown time", &CAnyTouchingTriggerAI::m_countdown, 0.0f, 0);
  p.WeakRef("Debug/Instigator", &CAnyTouchingTriggerAI::m_instigator, CLayerPart::GetStaticClassInfo(), 0);
}

CAnyTouchingTriggerAI::~CAnyTouchingTriggerAI()
{
  m_instigator.Clear();
}

void CAnyTouchingTriggerAI::SetEnterAction(CAction* action, float delay)
{
  m_enterAction.Reset(action);
  m_enterDelay = delay;
}

void CAnyTouchingTriggerAI::SetExitAction(CAction* action, float delay)
{
  m_exitAction.Reset(action);
  m_exitDelay = delay;
}

void CAnyTouchingTriggerAI::Notify(CPersistentObject* sender, const char* text)
{
  // Only the instigator's deletion concerns this trigger ("Leaving Scope"
  // keeps it as the scheduled action's instigator); the base AI still
  // follows its own references.
  if (sender != nullptr && sender == m_instigator.GetObject() && text != nullptr &&
      CompareNoCase(text, "Delete") == 0) {
    m_instigator.DropOnNotice(sender, text);
  }
  CLayerPartAI::Notify(sender, text);
}

// The pending action and its countdown are overwritten together. A null action therefore cancels
// what was pending.
void CAnyTouchingTriggerAI::Schedule(CAction* action, float delay)
{
  m_actionToExecute.Set(action);
  m_countdown = delay;
}

void CAnyTouchingTriggerAI::Update(CLayerPart* owner, float step)
{
  if (owner == nullptr) {
    return;
  }
  // The countdown comes before the area test, so a new schedule is first counted in the next step.
  // With steps of 0.25, a delay of 0.5 runs two steps after the change, and a delay of 0 runs in
  // the next step.
  if (CAction* action = m_actionToExecute.Get()) {
    m_countdown -= step;
    if (m_countdown <= 0.0f) {
      if (CLayer* layer = owner->GetLayer()) {
        const void* field = action == m_enterAction.Get() ? static_cast<const void*>(&m_enterAction)
                                                          : static_cast<const void*>(&m_exitAction);
        CAction::Run(action, layer, owner, this, m_instigator.Get(), this, field);
      }
      m_actionToExecute.Set(nullptr);
      m_instigator.Clear();
    }
  }
  // Without categories the area is no longer tested, but an action already pending has still been
  // counted down above.
  if (m_triggeredBy == 0) {
    return;
  }
  CRect bounds;
  int kind = 0;
  CLayer* layer = owner->GetLayer();
  // Returning here keeps the occupied flag as it was, so a missing layer does not count as the
  // area becoming empty.
  if (!GetBounds(owner, bounds, kind) || layer == nullptr) {
    return;
  }
  CTempList candidates;
  BorrowTempList(candidates);
  layer->QueryParts(*candidates, &bounds, kind, LayerPartActive, 0, m_triggeredBy);
  CLayerPart* found = FindTouchingPart(owner, *candidates);
  ReturnTempList(candidates);
  // Only a change of the flag schedules anything; one part taking another's place does not. If a
  // part enters with a delay of 1 second and the area empties after 0.4, the exit replaces the
  // enter action, which then never runs. An exit has no instigator.
  if (found != nullptr && m_anythingTouching == 0) {
    Schedule(m_enterAction.Get(), m_enterDelay);
    m_instigator.Set(found);
  } else if (found == nullptr && m_anythingTouching != 0) {
    Schedule(m_exitAction.Get(), m_exitDelay);
    m_instigator.Clear();
  }
  m_anythingTouching = found != nullptr ? 1 : 0;
}

CAction* CAnyTouchingTriggerAI::GetScheduledAction() const
{
  return m_actionToExecute.Get();
}
