#include "platform/PlatformSignals.h"

#include <atomic>
#include <csignal>

namespace {
std::atomic<int> pendingCloseSignals{0};

extern "C" void OnCloseSignal(int)
{
  pendingCloseSignals.fetch_add(1, std::memory_order_relaxed);
}
}

void InstallCloseSignals()
{
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool TakeCloseSignal()
{
  int pending = pendingCloseSignals.load(std::memory_order_relaxed);
  while (pending > 0) {
    if (pendingCloseSignals.compare_exchange_weak(pending, pending - 1, std::memory_order_relaxed)) {
      return true;
    }
  }
  return false;
}
