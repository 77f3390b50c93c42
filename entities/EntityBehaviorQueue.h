#pragma once
// CEntityBehaviorQueue: a behaviour that runs a list of behaviours one after
// another, each begun when it becomes current and updated until it reports
// that it finished; the next starts in the same step. Finished behaviours
// are not ended: they stay in the queue, which deletes them with itself.

#include "core/ObjectProperties.h"
#include "entities/EntityBehavior.h"

#include <cstdint>

class CEntityBehaviorQueue : public CEntityBehavior
{
  DECLARE_PERSISTENT(CEntityBehaviorQueue)
public:
  static constexpr std::uint32_t kNotStarted = 0x7FFFFFFF;

  // Takes the behaviour over; none is ignored.
  void Add(CEntityBehavior* behavior);
  bool IsDone() const { return m_current >= m_behaviors.GetCount(); }
  // Starts over when the queue has run through; otherwise continues.
  bool Begin(CEntityAnimated* entity) override;
  bool Update(float step, CEntityAnimated* entity) override;

  std::uint32_t GetCount() const { return m_behaviors.GetCount(); }
  CEntityBehavior* GetBehavior(std::uint32_t index) const;
  std::uint32_t GetCurrentIndex() const { return m_current; }

private:
  TArray<TObjectPtr<CEntityBehavior>> m_behaviors;
  std::uint32_t m_current = kNotStarted;
  std::uint8_t m_changed = 1;
};
