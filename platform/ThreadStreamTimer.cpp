/*
 * Calls the registered procedures from one worker thread, with m_mutex guarding the list and the
 * state shared with callers. The mutex is free during a call, so procedures may use Start and
 * Kill; m_running and m_callEnded let Kill wait for a call in progress.
 */
#include "platform/ThreadStreamTimer.h"

#include <algorithm>
#include <chrono>
#include <system_error>

CThreadStreamTimer::~CThreadStreamTimer()
{
  {
    std::lock_guard lock(m_mutex);
    m_quit = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

unsigned CThreadStreamTimer::Start(StreamTimerProcedure procedure, void* user)
{
  if (procedure == nullptr) {
    return 0;
  }
  std::lock_guard lock(m_mutex);
  if (!m_thread.joinable()) {
    try {
      m_thread = std::thread(&CThreadStreamTimer::Run, this);
    } catch (const std::system_error&) {
      return 0; // no thread: the caller reports that the sound cannot play
    }
  }
  m_timers.push_back(STimer{++m_lastId, procedure, user});
  return m_lastId;
}

void CThreadStreamTimer::Kill(unsigned id)
{
  std::unique_lock lock(m_mutex);
  std::erase_if(m_timers, [id](const STimer& timer) { return timer.id == id; });
  if (std::this_thread::get_id() == m_thread.get_id()) {
    return; // killed from its own procedure: the call is already ending
  }
  // A caller must not hold a lock that the procedure needs, or both wait forever.
  m_callEnded.wait(lock, [this, id] { return m_running != id; });
}

void CThreadStreamTimer::Run()
{
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::milliseconds(kPeriodMilliseconds);
  std::unique_lock lock(m_mutex);
  auto due = Clock::now() + period;
  // A round due at 100 ms that ends at 120 is followed by one at 150; if it ends at 170, the next
  // starts at once.
  while (!m_wake.wait_until(lock, due, [this] { return m_quit; })) {
    RunRound(lock);
    // A round that overran starts the next period afresh instead of
    // running the missed ones back to back.
    due = std::max(due + period, Clock::now());
  }
}

void CThreadStreamTimer::RunRound(std::unique_lock<std::mutex>& lock)
{
  // Ids, not iterators: a procedure may change m_timers while the lock is released.
  std::vector<unsigned> ids;
  ids.reserve(m_timers.size());
  for (const STimer& timer : m_timers) {
    ids.push_back(timer.id);
  }
  for (unsigned id : ids) {
    const auto live = std::find_if(m_timers.begin(), m_timers.end(), [id](const STimer& t) { return t.id == id; });
    if (live == m_timers.end() || m_quit) {
      continue;
    }
    const STimer timer = *live;
    // Set before unlocking, so that a Kill coming in during the call sees it and waits.
    m_running = id;
    lock.unlock();
    timer.procedure(timer.user);
    lock.lock();
    m_running = 0;
    m_callEnded.notify_all();
  }
}
