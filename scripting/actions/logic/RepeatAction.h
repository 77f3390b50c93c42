#pragma once
// CRepeatAction: runs its child a number of times, all now or, with a delay
// between repetitions, the first now and copies of the child queued for the
// others. The count comes from content as an unsigned number; a count above
// kMaximumRepetitions (a typing slip, or -1 read as unsigned) is reported and
// cut to that bound, so it can neither stall the update nor fill the queue.

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CRepeatAction : public CAction
{
  DECLARE_PERSISTENT(CRepeatAction)
public:
  static constexpr std::uint32_t kMaximumRepetitions = 1000;

  // True when any repetition run now succeeded.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetRepetitions(std::uint32_t count) { m_repetitions = count; }
  void SetActionToRepeat(CAction* action) { m_actionToRepeat.Reset(action); }
  void SetDelayBetween(float seconds) { m_delayBetween = seconds; }

private:
  std::uint32_t BoundedRepetitions() const;

  std::uint32_t m_repetitions = 0;
  TObjectPtr<CAction> m_actionToRepeat;
  float m_delayBetween = 0.0f;
};
