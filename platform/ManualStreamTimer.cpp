/*
 * Runs timer procedures only inside RunTicks, on the caller's thread.
 */
#include "platform/ManualStreamTimer.h"

#include <algorithm>

unsigned CManualStreamTimer::Start(StreamTimerProcedure procedure, void* user)
{
  if (procedure == nullptr) {
    return 0;
  }
  // Ids count up from 1, so 0 stays free to mean that no timer was started.
  m_timers.push_back(STimer{++m_lastId, procedure, user});
  return m_lastId;
}

void CManualStreamTimer::Kill(unsigned id)
{
  std::erase_if(m_timers, [id](const STimer& timer) { return timer.id == id; });
}

void CManualStreamTimer::RunTicks(int ticks)
{
  for (int tick = 0; tick < ticks; ++tick) {
    // A copy: a procedure may start or kill timers.
    const std::vector<STimer> timers = m_timers;
    // A timer started by a procedure first runs on the next tick.
    for (const STimer& timer : timers) {
      timer.procedure(timer.user);
    }
  }
}
