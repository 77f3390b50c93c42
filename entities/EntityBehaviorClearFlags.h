#pragma once
// CEntityBehaviorClearFlags: clears chosen flag bits of its entity (Visible,
// Collideable, Tries To Collide, Stationary, Active) and leaves the stack in
// its own Begin when it is on it.

#include "entities/EntityBehavior.h"

#include <cstdint>

class CEntityBehaviorClearFlags : public CEntityBehavior
{
  DECLARE_PERSISTENT(CEntityBehaviorClearFlags)
public:
  bool Begin(CEntityAnimated* entity) override;
  void SetMask(std::uint32_t mask) { m_mask = mask; }

private:
  std::uint32_t m_mask = 0;
};
