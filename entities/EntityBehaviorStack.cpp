/*
 * Runs an entity's behaviours from the back of an array, one at a time. A push just stores a
 * behaviour; the next Update begins it, later ones step it, and when the top finishes it is
 * removed and the one below is begun within the same step. m_running tells Update whether to begin
 * or to step. A behaviour may change the stack from inside its own Begin, Update or End, so
 * removals go through RemoveTop, which puts off the deletion while that behaviour's Begin or
 * Update has not returned.
 */
#include "entities/EntityBehaviorStack.h"

#include "core/FileList.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityBehavior.h"

#include <algorithm>

CNamedList* BlockingPriorityList()
{
  static const SNamedRecord records[] = {{BlockingPriorityIdle, "Idle", nullptr},
                                         {BlockingPriorityInterruptable, "Interruptable", nullptr},
                                         {BlockingPrioritySouldComplete, "SouldComplete", nullptr},
                                         {BlockingPriorityMustComplete, "MustComplete", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

namespace
{
// The comma expression turns the Add call into an initializer, so the list is registered during
// static initialization. The list is a function-local static and is therefore built by this very
// call.
const bool kBlockingPriorityListRegistered =
    (GetNamedListRegistry().Add("BlockingPriorityList", BlockingPriorityList(), 0), true);
} // namespace

IMPLEMENT_PERSISTENT(CEntityBehaviorStack, 1.0f, CPersistentObject)

void CEntityBehaviorStack::DeclareProperties(CPropertyBuilder<CEntityBehaviorStack>& p)
{
  p.Byte("Debug/InProcess", &CEntityBehaviorStack::m_running, 0);
  p.Enum("Misc./Blocking Priority", &CEntityBehaviorStack::m_priority, &BlockingPriorityList, "Idle");
}

CEntityBehaviorStack::~CEntityBehaviorStack()
{
  for (CEntityBehavior* behavior : m_behaviors) {
    // A held behaviour belongs to its holder and must outlive the stack. End is not called because
    // there is no entity to hand it here.
    if (!behavior->IsHeld()) {
      delete behavior;
    }
  }
}

CEntityBehavior* CEntityBehaviorStack::Push(CEntityAnimated* entity, CEntityBehavior* behavior, int priority)
{
  PushAccepted(entity, behavior, priority);
  return behavior;
}

bool CEntityBehaviorStack::PushAccepted(CEntityAnimated* entity, CEntityBehavior* behavior, int priority)
{
  // An equal priority is enough to replace: a stack at Interruptable (1) takes 1, 2 or 3 and
  // refuses 0. At MustComplete (3) even another 3 is refused until the stack has emptied and
  // fallen back to Idle.
  if (behavior == nullptr || priority < m_priority || m_priority >= BlockingPriorityMustComplete) {
    return false;
  }
  // Makes the next Update begin the new behaviour instead of stepping one that never began.
  m_running = 0;
  while (!m_behaviors.empty()) {
    RemoveTop(entity);
  }
  // Set after the loop, because RemoveTop puts the priority back to Idle when it takes the last
  // behaviour.
  m_priority = priority;
  m_behaviors.push_back(behavior);
  behavior->SetStateFlags(CEntityBehavior::BehaviorTakenByStack);
  return true;
}

CEntityBehavior* CEntityBehaviorStack::PushPlain(CEntityBehavior* behavior)
{
  if (behavior == nullptr) {
    return nullptr;
  }
  // m_priority stays as it is, so a later Push is still tested against the priority the stack
  // already had.
  m_behaviors.push_back(behavior);
  behavior->SetStateFlags(CEntityBehavior::BehaviorTakenByStack);
  return behavior;
}

void CEntityBehaviorStack::Update(float step, CEntityAnimated* entity)
{
  if (m_behaviors.empty()) {
    return;
  }
  // The step that begins a behaviour does not also update it; its first Update comes with the next
  // step.
  if (m_running == 0) {
    BeginTop(entity);
    return;
  }
  if (UpdateBehavior(m_behaviors.back(), step, entity)) {
    return;
  }
  // The behaviour may have cleared the stack during its own Update, and RemoveTop needs a top to
  // take.
  if (!m_behaviors.empty()) {
    RemoveTop(entity);
  }
  BeginTop(entity);
}

void CEntityBehaviorStack::BeginTop(CEntityAnimated* entity)
{
  while (!m_behaviors.empty()) {
    bool stillTop = false;
    // A behaviour that refuses to begin is still ended by RemoveTop, so its End must cope with a
    // Begin that answered false. The loop then tries the one below.
    if (!BeginBehavior(m_behaviors.back(), entity, stillTop)) {
      if (!m_behaviors.empty()) {
        RemoveTop(entity);
      }
      continue;
    }
    m_running = 1;
    // When Begin put another behaviour on top, or took itself off and uncovered one, the loop goes
    // round again to begin that one in the same step.
    if (m_behaviors.empty() || stillTop) {
      return;
    }
  }
}

bool CEntityBehaviorStack::BeginBehavior(CEntityBehavior* behavior, CEntityAnimated* entity, bool& stillTop)
{
  // The outer values are kept in locals because a Begin can call back into the stack and start a
  // nested call; each level puts back what it found, so the outer behaviour's pending removal is
  // not lost.
  CEntityBehavior* outer = m_inCall;
  const bool outerRemoved = m_removedInCall;
  m_inCall = behavior;
  m_removedInCall = false;
  const bool begun = behavior->Begin(entity);
  // Decided before the behaviour may be deleted: a freed address must not
  // be compared with the new top's.
  stillTop = !m_behaviors.empty() && m_behaviors.back() == behavior;
  const bool removed = m_removedInCall;
  m_inCall = outer;
  m_removedInCall = outerRemoved;
  if (removed) {
    delete behavior;
  }
  return begun;
}

bool CEntityBehaviorStack::UpdateBehavior(CEntityBehavior* behavior, float step, CEntityAnimated* entity)
{
  CEntityBehavior* outer = m_inCall;
  const bool outerRemoved = m_removedInCall;
  m_inCall = behavior;
  m_removedInCall = false;
  const bool running = behavior->Update(step, entity);
  // Read before the outer flag is restored on the next lines, which would overwrite it. The answer
  // is already in a local, so deleting the behaviour does not affect it.
  const bool removed = m_removedInCall;
  m_inCall = outer;
  m_removedInCall = outerRemoved;
  if (removed) {
    delete behavior;
  }
  return running;
}

void CEntityBehaviorStack::Pop(CEntityAnimated* entity)
{
  if (!m_behaviors.empty()) {
    RemoveTop(entity);
  }
}

void CEntityBehaviorStack::Clear(CEntityAnimated* entity)
{
  m_running = 0;
  while (!m_behaviors.empty()) {
    RemoveTop(entity);
  }
}

bool CEntityBehaviorStack::Contains(const CEntityBehavior* behavior) const
{
  return std::find(m_behaviors.begin(), m_behaviors.end(), behavior) != m_behaviors.end();
}

void CEntityBehaviorStack::DrawDebug(CEntityAnimated* entity, CFrameInterface* frame)
{
  if (m_running != 0 && !m_behaviors.empty()) {
    m_behaviors.back()->DrawDebug(entity, frame);
  }
}

void CEntityBehaviorStack::RemoveTop(CEntityAnimated* entity)
{
  // The behaviour leaves the stack before its End runs: an End that clears
  // the stack (its entity dying) must not end and delete it a second time.
  CEntityBehavior* top = m_behaviors.back();
  // pop_back needs a non-empty array, so callers test for that before they call.
  m_behaviors.pop_back();
  top->End(entity);
  if (m_behaviors.empty()) {
    m_running = 0;
    m_priority = BlockingPriorityIdle;
  }
  // Asked after End has run, so the held state as End leaves it decides who deletes the behaviour.
  if (top->IsHeld()) {
    return;
  }
  // Its own Begin or Update is still running on this object; BeginBehavior or UpdateBehavior sees
  // the flag and deletes it once that call returns.
  if (top == m_inCall) {
    m_removedInCall = true;
    return;
  }
  delete top;
}
