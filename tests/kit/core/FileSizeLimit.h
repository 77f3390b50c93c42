#pragma once
// While a CFileSizeLimitScope lives, no disk file of the test process may grow
// past a number of bytes: a write beyond stops short or fails as on a full
// disk. The size-limit signal is ignored meanwhile, so that such writes fail
// instead of ending the process. Commands run from the test inherit the limit:
// run them outside the scope.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <sys/resource.h>

class CFileSizeLimitScope
{
public:
  explicit CFileSizeLimitScope(std::uint64_t bytes)
  {
    m_signalHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    m_saved = getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
    limit = m_previous;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    m_applied = m_saved && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    EXPECT_TRUE(m_applied) << "the file size limit could not be set";
  }

  ~CFileSizeLimitScope()
  {
    if (m_applied) {
      setrlimit(RLIMIT_FSIZE, &m_previous);
    }
    std::signal(SIGXFSZ, m_signalHandler);
  }

  CFileSizeLimitScope(const CFileSizeLimitScope&) = delete;
  CFileSizeLimitScope& operator=(const CFileSizeLimitScope&) = delete;

private:
  rlimit m_previous{};
  void (*m_signalHandler)(int) = nullptr;
  bool m_saved = false;
  bool m_applied = false;
};
