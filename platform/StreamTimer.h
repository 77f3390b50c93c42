#pragma once
// CStreamTimer: the periodic timer that keeps streamed sounds refilled. Each
// started timer calls its procedure with its user value every period until
// it is killed. Back ends, chosen by name: "thread" (the game's: one thread,
// started by the first Start, that calls every live timer in turn each
// period), "manual" (tests call the procedures themselves, RunTicks) and
// "null" (no timer can start).

#include <string>

using StreamTimerProcedure = void (*)(void* user);

class CStreamTimer
{
public:
  static constexpr int kPeriodMilliseconds = 50;

  virtual ~CStreamTimer() = default;

  // A timer calling procedure(user) every period; its id, 0 when it cannot start.
  virtual unsigned Start(StreamTimerProcedure procedure, void* user) = 0;
  // Ends the timer. When Kill returns, its procedure is not running and
  // never runs again, so the user value may be freed.
  virtual void Kill(unsigned id) = 0;
};

// The back end later Start calls go to; false for an unknown name. Timers
// already started stay on the back end that started them.
bool SetStreamTimerBackEnd(const std::string& name);
// The chosen back end ("thread" unless set otherwise).
CStreamTimer& GetStreamTimer();
