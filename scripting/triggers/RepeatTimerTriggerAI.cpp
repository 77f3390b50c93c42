/*
 * Counts game time down in Update and runs the action each time the countdown reaches zero. Begin
 * sets the first wait, and Update then draws each later one from the delay and the spread. The
 * owner is passed both as the part that triggers and as the instigator.
 */
#include "scripting/triggers/RepeatTimerTriggerAI.h"

#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(CRepeatTimerTriggerAI, 2.0f, CLayerPartAI)

void CRepeatTimerTriggerAI::DeclareProperties(CPropertyBuilder<CRepeatTimerTriggerAI>& p)
{
  p.Object("Action", &CRepeatTimerTriggerAI::m_action, CAction::GetStaticClassInfo());
  p.Float("Delay Between Actions", &CRepeatTimerTriggerAI::m_delayBetweenActions, 1.0f, 1, 0.0f, 999999.0f)
      .Unit("Seconds")
      .AlternateName("Seconds Between Actions");
  p.Float("Plus or Minus", &CRepeatTimerTriggerAI::m_plusOrMinus, 0.0f, 1, 0.0f, 999999.0f, 0.1f)
      .Unit("Seconds")
      .AlternateName("Plus or Minus Seconds");
  p.Float("Seconds Till Next Execute", &CRepeatTimerTriggerAI::m_secondsTillNextExecute, 0.0f);
}

CRepeatTimerTriggerAI::CRepeatTimerTriggerAI(CAction* action, float delayBetweenActions, float plusOrMinus)
    : m_delayBetweenActions(delayBetweenActions), m_plusOrMinus(plusOrMinus)
{
  m_action.Reset(action);
}

void CRepeatTimerTriggerAI::SetAction(CAction* action)
{
  m_action.Reset(action);
}

bool CRepeatTimerTriggerAI::Begin(CLayerPart*)
{
  // With a spread, the first run falls at a random moment: delay 2 and spread 0.5 give a wait
  // between 0 and 2.5 seconds. Without one the wait is 0, so the first update already runs the
  // action. Any earlier countdown is overwritten.
  m_secondsTillNextExecute =
      m_plusOrMinus > 0.0f ? GetSharedRandom().RandomFloat(0.0f, m_delayBetweenActions + m_plusOrMinus) : 0.0f;
  return true;
}

void CRepeatTimerTriggerAI::Update(CLayerPart* owner, float step)
{
  CLayer* layer = owner != nullptr ? owner->GetLayer() : nullptr;
  // In this mode the spread is ignored and the countdown stands still.
  if (m_delayBetweenActions < kShortestPeriod) {
    RunAction(layer, m_action, owner, owner);
    return;
  }
  m_secondsTillNextExecute -= step;
  // With delay 1, no spread, 0.2 seconds left and a step of 2.5, the countdown goes to -2.3, then
  // -1.3, -0.3 and 0.7, so the action runs three times.
  while (m_secondsTillNextExecute <= 0.0f) {
    RunAction(layer, m_action, owner, owner);
    // A spread as large as the delay could draw periods of nothing and keep
    // this loop going: every period lasts at least one update at 60 per second.
    const float period = m_delayBetweenActions + GetSharedRandom().RandomFloat(-m_plusOrMinus, m_plusOrMinus);
    // Adding to the remainder carries lateness over into the next period: from -0.1, a period of 1
    // leaves 0.9.
    m_secondsTillNextExecute += std::max(period, kShortestPeriod);
  }
}
