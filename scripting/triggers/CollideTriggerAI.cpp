/*
 * Answers solid contacts with one of two actions, chosen by a time lock. OnCollide filters the
 * contact, asks IsLocked about the current game time and fires the matching action through the
 * base class. The last firing time and the contact marker link it to DrawDebug, which shows the
 * lock and the latest contact as colours.
 */
#include "scripting/triggers/CollideTriggerAI.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Color.h"
#include "kernel/Action.h"
#include "kernel/ActionQueue.h"
#include "kernel/LayerPart.h"
#include "scripting/triggers/TouchingPolygonTriggerAI.h"

IMPLEMENT_PERSISTENT(CollideTriggerAI, 1.0f, CTriggerAI)

CNamedList* CollideTriggerAI::GetRetriggerForList()
{
  static const SNamedRecord records[] = {{RetriggerForEachObject, "Each Object", nullptr},
                                         {RetriggerForAllObjects, "All Objects", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

void CollideTriggerAI::DeclareProperties(CPropertyBuilder<CollideTriggerAI>& p)
{
  p.Object("Action", &CollideTriggerAI::m_action, CAction::GetStaticClassInfo());
  p.Float("Disallow Retrigger", &CollideTriggerAI::m_disallowRetrigger, 0.5f, 1, 0.0f, 999999.0f)
      .Unit("Seconds")
      .AlternateName("Seconds To Disallow Retrigger");
  p.Float("Last Trigger Time", &CollideTriggerAI::m_lastTriggerTime, 0.0f, 1, 0.0f, 999999.0f);
  p.Enum("Retrigger Disallow Time For", &CollideTriggerAI::m_retriggerFor, GetRetriggerForList(), "All Objects");
  p.Object("Action for Failed Retrigger", &CollideTriggerAI::m_failedRetriggerAction, CAction::GetStaticClassInfo());
}

void CollideTriggerAI::SetAction(CAction* action)
{
  m_action.Reset(action);
}

void CollideTriggerAI::SetFailedRetriggerAction(CAction* action)
{
  m_failedRetriggerAction.Reset(action);
}

bool CollideTriggerAI::IsLocked(float now) const
{
  // A zero last time means it has not fired yet, and a zero duration turns the lock off. After
  // firing at 10.0 with a duration of 0.5, it is locked at 10.4 and free again at 10.5.
  return m_lastTriggerTime > 0.0f && m_disallowRetrigger > 0.0f && now < m_lastTriggerTime + m_disallowRetrigger;
}

void CollideTriggerAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair&, const SFloatPair&,
                                 float passThrough)
{
  if (passThrough != 0.0f || owner == nullptr || !AcceptsInstigator(owner, other)) {
    return;
  }
  const float now = CActionQueue::GetGameTime();
  if (IsLocked(now)) {
    // A part that keeps bumping does not stretch the lock.
    Fire(owner->GetLayer(), m_failedRetriggerAction, owner, other);
  } else {
    // Stored before the action runs, so a further contact caused by that action already meets the
    // lock.
    m_lastTriggerTime = now;
    Fire(owner->GetLayer(), m_action, owner, other);
  }
  m_contactMarker = 1;
}

void CollideTriggerAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (IsSpent()) {
    return;
  }
  CColor colour(200, 205, 25, 255);
  if (IsLocked(CActionQueue::GetGameTime())) {
    colour = CColor(100, 103, 13, 255);
  }
  // The contact colour wins over the lock colour, and clearing the marker limits it to one drawing
  // per contact. Contacts that fired the failed-retrigger action set the marker too.
  if (m_contactMarker != 0) {
    colour = CColor(255, 50, 50, 255);
    m_contactMarker = 0;
  }
  DrawPartShape(owner, frame, colour);
}
