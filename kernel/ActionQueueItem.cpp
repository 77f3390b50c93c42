/*
 * Stores one delayed action together with the context it is to run in. Set fills an item at run
 * time, while the registered properties cover the same six fields for files. The getters hand out
 * what the weak references hold at that moment, and Notify is where a reference lets go of its
 * object.
 */
#include "kernel/ActionQueueItem.h"

#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"

IMPLEMENT_PERSISTENT(CActionQueueItem, 3.0f, CPersistentObject)

void CActionQueueItem::DeclareProperties(CPropertyBuilder<CActionQueueItem>& p)
{
  p.Float("Time To Execute", &CActionQueueItem::m_timeToExecute, 0.0f, 1, 0.0f, 9999999.0f);
  p.Object("Action", &CActionQueueItem::m_action, CAction::GetStaticClassInfo());
  p.WeakRef("Instigator", &CActionQueueItem::m_instigator, CLayerPart::GetStaticClassInfo());
  p.WeakRef("TriggerPart", &CActionQueueItem::m_triggerPart, CLayerPart::GetStaticClassInfo());
  p.WeakRef("TriggerAI", &CActionQueueItem::m_triggerAI, CLayerPartAI::GetStaticClassInfo());
  p.WeakRef("TargetPart", &CActionQueueItem::m_targetPart, CLayerPart::GetStaticClassInfo());
}

void CActionQueueItem::Set(float time, CLayerPart* instigator, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                           CLayerPart* targetPart, CAction* action)
{
  m_timeToExecute = time;
  m_instigator.Set(instigator);
  m_triggerPart.Set(triggerPart);
  m_triggerAI.Set(triggerAI);
  m_targetPart.Set(targetPart);
  m_action.Reset(action);
}

CLayerPart* CActionQueueItem::GetInstigator() const
{
  return m_instigator.Get();
}

CLayerPart* CActionQueueItem::GetTriggerPart() const
{
  return m_triggerPart.Get();
}

CLayerPartAI* CActionQueueItem::GetTriggerAI() const
{
  return m_triggerAI.Get();
}

CLayerPart* CActionQueueItem::GetTargetPart() const
{
  return m_targetPart.Get();
}

void CActionQueueItem::Notify(CPersistentObject* sender, const char* text)
{
  // Every reference is asked: one object may stand in several of them.
  bool concerned = m_triggerAI.DropOnNotice(sender, text);
  concerned = m_instigator.DropOnNotice(sender, text) || concerned;
  concerned = m_triggerPart.DropOnNotice(sender, text) || concerned;
  concerned = m_targetPart.DropOnNotice(sender, text) || concerned;
  // A notice that concerns none of the references goes on to the base class.
  if (!concerned) {
    CPersistentObject::Notify(sender, text);
  }
}
