#pragma once
// A stream timer without a clock: its timers run only when the caller asks,
// on the caller's thread, so tests step streamed sounds deterministically.

#include "platform/StreamTimer.h"

#include <vector>

class CManualStreamTimer : public CStreamTimer
{
public:
  unsigned Start(StreamTimerProcedure procedure, void* user) override;
  void Kill(unsigned id) override;

  // Calls every live timer's procedure once per tick, in the order started.
  void RunTicks(int ticks);
  int GetLiveCount() const { return static_cast<int>(m_timers.size()); }

private:
  struct STimer {
    unsigned id;
    StreamTimerProcedure procedure;
    void* user;
  };

  std::vector<STimer> m_timers;
  unsigned m_lastId = 0;
};

// The program's manual back end (the one SetStreamTimerBackEnd("manual") chooses).
CManualStreamTimer& GetManualStreamTimer();
