#include "platform/RecordingWindow.h"

#include "platform/PlatformClock.h"

#include <algorithm>
#include <cstdio>

CRecordingWindow::CRecordingWindow(std::unique_ptr<CPlatformWindow> window, std::string path,
                                   std::int64_t stepNanoseconds)
    : m_window(std::move(window)), m_path(std::move(path)), m_stepNanoseconds(stepNanoseconds),
      m_startTime(PlatformRealCounter())
{
  UseSteppedClock(stepNanoseconds);
}

CRecordingWindow::~CRecordingWindow()
{
  Save();
}

void CRecordingWindow::Destroy()
{
  Save();
  m_window->Destroy();
}

bool CRecordingWindow::PeekMessage(SWindowMessage& message)
{
  const std::int64_t clockSteps = GetSteppedClockSteps();
  if (clockSteps != m_step) {
    m_step = clockSteps;
    if (m_paced) {
      WaitForWallClock();
    }
  }
  if (m_window->PeekMessage(message)) {
    // What the window system does to the window (focus, size, exposure) is
    // not the player's input: a replayed window is always active.
    m_script.Add(m_step, message);
    return true;
  }
  return false;
}

void CRecordingWindow::WaitForWallClock() const
{
  const std::int64_t due = m_startTime + m_step * m_stepNanoseconds;
  const std::int64_t ahead = due - PlatformRealCounter();
  constexpr std::int64_t kLongestWait = 1000000000; // a clock that jumped is not waited out
  if (ahead > 0) {
    PlatformSleepMicroseconds(static_cast<std::uint32_t>(std::min(ahead, kLongestWait) / 1000));
  }
}

void CRecordingWindow::Save()
{
  if (m_saved) {
    return;
  }
  m_saved = true;
  if (!m_script.Save(m_path)) {
    std::fprintf(stderr, "The input recording could not be written to \"%s\".\n", m_path.c_str());
  }
}
