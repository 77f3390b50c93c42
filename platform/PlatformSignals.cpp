/*
 * Keeps one atomic count of close signals: the handler adds one and TakeCloseSignal removes one,
 * so two signals give two true answers.
 */
#include "platform/PlatformSignals.h"

#include <atomic>
#include <csignal>

namespace
{
std::atomic<int> g_pendingCloseSignals{0};

extern "C" void OnCloseSignal(int)
{
  g_pendingCloseSignals.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

void InstallCloseSignals()
{
  struct sigaction action {
  };
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool TakeCloseSignal()
{
  int pending = g_pendingCloseSignals.load(std::memory_order_relaxed);
  while (pending > 0) {
    // A failed exchange reloads pending, so the loop tests the fresh count and never takes it
    // below zero.
    if (g_pendingCloseSignals.compare_exchange_weak(pending, pending - 1, std::memory_order_relaxed)) {
      return true;
    }
  }
  return false;
}

bool IsCloseSignalPending()
{
  return g_pendingCloseSignals.load(std::memory_order_relaxed) > 0;
}
