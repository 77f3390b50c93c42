#pragma once
// The game's stream timer: one thread, started by the first Start, that
// calls every live timer's procedure in turn each period. Killing a timer
// waits until its procedure is no longer running, so the caller may free
// what the procedure uses as soon as Kill returns.

#include "platform/StreamTimer.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class CThreadStreamTimer : public CStreamTimer
{
public:
  CThreadStreamTimer() = default;
  ~CThreadStreamTimer() override;
  CThreadStreamTimer(const CThreadStreamTimer&) = delete;
  CThreadStreamTimer& operator=(const CThreadStreamTimer&) = delete;

  unsigned Start(StreamTimerProcedure procedure, void* user) override;
  void Kill(unsigned id) override;

private:
  struct STimer {
    unsigned id;
    StreamTimerProcedure procedure;
    void* user;
  };

  void Run();
  // Calls each timer live at the start of the round that is still live when
  // its turn comes; the lock is released around every call.
  void RunRound(std::unique_lock<std::mutex>& lock);

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_callEnded;
  std::vector<STimer> m_timers;
  std::thread m_thread;
  unsigned m_lastId = 0;
  unsigned m_running = 0; // the id whose procedure runs now; 0 for none
  bool m_quit = false;
};
