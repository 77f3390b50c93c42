#include "platform/StreamTimer.h"

#include "platform/ManualStreamTimer.h"
#include "platform/ThreadStreamTimer.h"

namespace
{

class CNullStreamTimer : public CStreamTimer
{
public:
  unsigned Start(StreamTimerProcedure, void*) override { return 0; }
  void Kill(unsigned) override {}
};

// Each back end lives for the whole run: a timer is killed on the back end
// that started it, whatever was chosen since. The thread back end is never
// destroyed: its destructor would join its thread, and a process forked
// from a running game (a death test) has the object but not the thread.
CThreadStreamTimer& g_threadTimer = *new CThreadStreamTimer;
CManualStreamTimer g_manualTimer;
CNullStreamTimer g_nullTimer;
CStreamTimer* g_chosen = nullptr; // the thread back end

} // namespace

bool SetStreamTimerBackEnd(const std::string& name)
{
  if (name == "thread") {
    g_chosen = &g_threadTimer;
  } else if (name == "manual") {
    g_chosen = &g_manualTimer;
  } else if (name == "null") {
    g_chosen = &g_nullTimer;
  } else {
    return false;
  }
  return true;
}

CStreamTimer& GetStreamTimer()
{
  return g_chosen != nullptr ? *g_chosen : g_threadTimer;
}

CManualStreamTimer& GetManualStreamTimer()
{
  return g_manualTimer;
}
