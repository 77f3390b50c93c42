#pragma once
// CEntityBehaviorSetCurFrame: sets its entity's frame index (0 unless code
// chose another) and fails its Begin on purpose, so that the stack drops it
// in the step it began.

#include "entities/EntityBehavior.h"

#include <cstdint>

class CEntityBehaviorSetCurFrame : public CEntityBehavior
{
  DECLARE_PERSISTENT(CEntityBehaviorSetCurFrame)
public:
  bool Begin(CEntityAnimated* entity) override;
  void SetFrameIndex(std::uint32_t index) { m_frameIndex = index; }

private:
  std::uint32_t m_frameIndex = 0;
};
