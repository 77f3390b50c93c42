#pragma once
// CEntityBehaviorStack: the behaviours an animated entity is running, the
// last one on top. Only the top runs: it is begun when it becomes the top
// and updated once per step until it finishes. Push replaces everything on
// the stack when its blocking priority allows; PushPlain adds on top without
// a test. The stack owns what it takes (see CEntityBehavior for the held
// exception) and allocates only when a push grows its array.

#include "core/PersistentObject.h"

#include <cstdint>
#include <vector>

class CEntityAnimated;
class CEntityBehavior;
class CFrameInterface;
class CNamedList;

enum EBlockingPriority : std::int32_t {
  BlockingPriorityIdle = 0,
  BlockingPriorityInterruptable = 1,
  BlockingPrioritySouldComplete = 2,
  BlockingPriorityMustComplete = 3,
};

// "BlockingPriorityList": the priorities by name.
CNamedList* BlockingPriorityList();

class CEntityBehaviorStack : public CPersistentObject
{
  DECLARE_PERSISTENT(CEntityBehaviorStack)
public:
  CEntityBehaviorStack() = default;
  // The entity clears the stack first; what is left (only when it did not)
  // is deleted without being ended.
  ~CEntityBehaviorStack() override;

  // Ends everything on the stack and takes the behaviour alone, unless the
  // priority is below the stack's or the stack's is "MustComplete". Answers
  // the behaviour either way (none for none); a refused behaviour is still
  // the caller's (PushAccepted tells the two apart).
  CEntityBehavior* Push(CEntityAnimated* entity, CEntityBehavior* behavior, int priority);
  bool PushAccepted(CEntityAnimated* entity, CEntityBehavior* behavior, int priority);
  CEntityBehavior* PushPlain(CEntityBehavior* behavior);
  void Update(float step, CEntityAnimated* entity);
  // Begins the top, dropping behaviours that refuse to begin.
  void BeginTop(CEntityAnimated* entity);
  void Pop(CEntityAnimated* entity);
  void Clear(CEntityAnimated* entity);
  bool Contains(const CEntityBehavior* behavior) const;
  void DrawDebug(CEntityAnimated* entity, CFrameInterface* frame);

  bool IsRunning() const { return m_running != 0; }
  int GetPriority() const { return m_priority; }
  std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_behaviors.size()); }
  CEntityBehavior* GetTop() const { return m_behaviors.empty() ? nullptr : m_behaviors.back(); }

private:
  // End, out of the array, deleted (later, while it is in its own call).
  void RemoveTop(CEntityAnimated* entity);
  // Begins the behaviour; true when it began. stillTop says whether it is
  // the top afterwards. A behaviour that left the stack during its own
  // Begin is deleted only after that Begin returned.
  bool BeginBehavior(CEntityBehavior* behavior, CEntityAnimated* entity, bool& stillTop);
  bool UpdateBehavior(CEntityBehavior* behavior, float step, CEntityAnimated* entity);

  std::uint8_t m_running = 0;
  std::int32_t m_priority = BlockingPriorityIdle;
  std::vector<CEntityBehavior*> m_behaviors;
  // The behaviour whose Begin or Update is running, and whether it was
  // removed meanwhile (its deletion waits until that call returns).
  CEntityBehavior* m_inCall = nullptr;
  bool m_removedInCall = false;
};
