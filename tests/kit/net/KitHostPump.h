#pragma once
// A network session answered on a thread of its own while the test's thread
// blocks in a call that waits for it (a probe for games, a join): the
// session's receive pump runs every millisecond until the pump stops. The
// test must not touch the session meanwhile.

#include "net/NetSession.h"

#include <atomic>
#include <chrono>
#include <thread>

class CKitHostPump
{
public:
  explicit CKitHostPump(CNetSession& session)
      : m_thread([this, &session] {
          while (!m_stop) {
            session.ReceiveAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        })
  {
  }
  ~CKitHostPump() { Stop(); }
  CKitHostPump(const CKitHostPump&) = delete;
  CKitHostPump& operator=(const CKitHostPump&) = delete;

  void Stop()
  {
    m_stop = true;
    if (m_thread.joinable()) {
      m_thread.join();
    }
  }

private:
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};
