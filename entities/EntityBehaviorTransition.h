#pragma once
// CEntityBehaviorTransition: a wait that moves something in ("Transition
// In") or out ("Transition Out") over its time; the base of the fade.

#include "entities/EntityBehaviorWait.h"

#include <cstdint>

class CNamedList;

enum ETransitionDirection : std::int32_t {
  TransitionIn = 0,
  TransitionOut = 1,
};

// "TransitionDirectionList": the directions by name.
CNamedList* TransitionDirectionList();

class CEntityBehaviorTransition : public CEntityBehaviorWait
{
  DECLARE_PERSISTENT(CEntityBehaviorTransition)
public:
  int GetDirection() const { return m_direction; }
  void SetDirection(int direction) { m_direction = direction; }

protected:
  std::int32_t m_direction = TransitionIn;
};
