#pragma once
// CSkeletonTransition: one reaction a designer attaches to the state changes
// of a skeleton state machine: when the machine leaves "From State" for
// "To State" (or sees one of the target events), the action runs. One-shot
// transitions remember in "IsDone" that they fired, and that flag is saved,
// so a fired one stays fired in a saved game.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CAction;
class CNamedList;

class CSkeletonTransition : public CPersistentObject
{
  DECLARE_PERSISTENT(CSkeletonTransition)
public:
  enum ETrigger : std::int32_t {
    TriggerFirstTime = 0,
    TriggerEveryTime = 1,
    TriggerOncePerNewTarget = 2,
  };

  static CNamedList* GetTriggerList();

  // "Any" on either side matches every state (and both target events).
  bool Matches(std::int32_t from, std::int32_t to) const;

  ETrigger GetTrigger() const { return static_cast<ETrigger>(m_trigger); }
  void SetTrigger(ETrigger trigger) { m_trigger = trigger; }
  std::int32_t GetFromState() const { return m_fromState; }
  std::int32_t GetToState() const { return m_toState; }
  void SetStates(std::int32_t from, std::int32_t to)
  {
    m_fromState = from;
    m_toState = to;
  }
  CAction* GetAction() const;
  // Takes ownership.
  void SetAction(CAction* action);
  bool IsDone() const { return m_isDone != 0; }
  void SetDone(bool done) { m_isDone = done ? 1 : 0; }

private:
  std::int32_t m_trigger = TriggerEveryTime;
  std::int32_t m_fromState = 5;
  std::int32_t m_toState = 5;
  TObjectPtr<CAction> m_action;
  std::uint8_t m_isDone = 0;
};
