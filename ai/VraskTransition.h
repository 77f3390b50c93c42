#pragma once
// CVraskTransition: a reaction the designer attaches to the faction AI's state
// changes and target events. One-shot transitions remember in "IsDone" that
// they fired; the flag is saved with the map.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CAction;
class CNamedList;

class CVraskTransition : public CPersistentObject
{
  DECLARE_PERSISTENT(CVraskTransition)
public:
  enum ETrigger : std::int32_t {
    TriggerFirstTime = 0,
    TriggerEveryTime = 1,
    TriggerOncePerNewTarget = 2,
  };

  static CNamedList* GetTriggerList();

  // "Any" matches every real state, never the target events.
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
  std::int32_t m_fromState = 0;
  std::int32_t m_toState = 0;
  TObjectPtr<CAction> m_action;
  std::uint8_t m_isDone = 0;
};
