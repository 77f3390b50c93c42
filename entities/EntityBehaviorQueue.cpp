/*
 * Runs its behaviours strictly in list order. m_current is the position and m_changed says that
 * the behaviour there still needs its Begin; Update clears the mark after beginning it and sets it
 * again on moving on. Both are declared as properties along with the list, so the position belongs
 * to the queue's persistent state.
 */
#include "entities/EntityBehaviorQueue.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CEntityBehaviorQueue, 0.0f, CEntityBehavior)

void CEntityBehaviorQueue::DeclareProperties(CPropertyBuilder<CEntityBehaviorQueue>& p)
{
  p.Array("Behavior", &CEntityBehaviorQueue::m_behaviors,
          ObjectElement("Behavior", CEntityBehavior::GetStaticClassInfo()));
  p.Unsigned("Current Behavior", &CEntityBehaviorQueue::m_current, kNotStarted);
  p.Byte("Changed Behavior", &CEntityBehaviorQueue::m_changed, 1);
}

void CEntityBehaviorQueue::Add(CEntityBehavior* behavior)
{
  if (behavior == nullptr) {
    return;
  }
  if (m_behaviors.GetCount() == 0) {
    m_changed = 1;
  }
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Behavior"));
  auto* slot = static_cast<TObjectPtr<CEntityBehavior>*>(descriptor->AppendElement(PropertyTarget(this)));
  if (slot != nullptr) {
    slot->Reset(behavior);
  } else {
    // The queue has taken the behaviour over, so it is freed when no slot could be made for it.
    delete behavior;
  }
}

CEntityBehavior* CEntityBehaviorQueue::GetBehavior(std::uint32_t index) const
{
  return index < m_behaviors.GetCount() ? m_behaviors[index].Get() : nullptr;
}

bool CEntityBehaviorQueue::Begin(CEntityAnimated*)
{
  // kNotStarted lies beyond the end of the list, so a fresh queue counts as done and starts at 0
  // here.
  if (IsDone()) {
    m_current = 0;
    m_changed = 1;
  }
  return true;
}

bool CEntityBehaviorQueue::Update(float step, CEntityAnimated* entity)
{
  while (m_current < m_behaviors.GetCount()) {
    if (CEntityBehavior* behavior = m_behaviors[m_current].Get()) {
      if (m_changed != 0) {
        // A behaviour that cannot begin is still updated: the queue does not
        // look at the answer.
        behavior->Begin(entity);
        m_changed = 0;
      }
      if (behavior->Update(step, entity)) {
        return true;
      }
    }
    // Reached for an empty slot too, which is skipped. The next behaviour gets the same full step.
    ++m_current;
    m_changed = 1;
  }
  return false;
}
