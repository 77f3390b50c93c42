/*
 * Plays an input script back as window messages. Each look answers a pending close signal first,
 * then brings the script's step up to the stepped clock, then hands out at most one message: the
 * activation, posted messages, due script entries and, at the end, a close of its own.
 */
#include "platform/ScriptedWindow.h"

#include "platform/DrawnTextWatch.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformSignals.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

bool CScriptedWindow::Create(const std::string&)
{
  return true;
}

void CScriptedWindow::Destroy()
{
  m_posted.clear();
}

void CScriptedWindow::PostCloseMessage()
{
  SWindowMessage close;
  close.type = EWindowMessage::Close;
  m_posted.push_back(close);
}

bool CScriptedWindow::TakeDueMessage(SWindowMessage& message)
{
  if (!m_activated) {
    m_activated = true;
    message = SWindowMessage{};
    message.type = EWindowMessage::Activate;
    message.active = true;
    return true;
  }
  if (!m_posted.empty()) {
    message = m_posted.front();
    m_posted.pop_front();
    return true;
  }
  const std::vector<SScriptedMessage>& messages = m_script.GetMessages();
  // Entries go strictly in script order, so an open wait also blocks later ones that are already
  // due. Reports are used up here without becoming messages.
  while (m_next < messages.size() && messages[m_next].step <= m_step &&
         (IsWait(messages[m_next]) || messages[m_next].report)) {
    if (messages[m_next].report) {
      NoteLateness(messages[m_next]);
      if (m_reportHandler) {
        m_reportHandler(m_step);
      }
      ++m_next;
      continue;
    }
    if (!IsWaitOver(messages[m_next])) {
      m_waiting = true;
      return false;
    }
    m_waiting = false;
    ++m_next;
  }
  if (m_next < messages.size() && messages[m_next].step <= m_step) {
    NoteLateness(messages[m_next]);
    message = messages[m_next++].message;
    return true;
  }
  // A step after the last message, so that the game has run once with it.
  const std::int64_t lastStep = messages.empty() ? 0 : messages.back().step;
  // With the last entry at step 50 the close is due from step 51; an empty script closes from step
  // 1.
  if (IsFinished() && m_step > lastStep && !m_closeSent) {
    m_closeSent = true;
    message = SWindowMessage{};
    message.type = EWindowMessage::Close;
    return true;
  }
  return false;
}

void CScriptedWindow::NoteLateness(const SScriptedMessage& entry)
{
  // An entry of step 40 delivered at step 43 counts as 3.
  m_mostLateSteps = std::max(m_mostLateSteps, m_step - entry.step);
}

bool CScriptedWindow::IsWait(const SScriptedMessage& entry)
{
  return !entry.waitFile.empty() || !entry.waitText.empty();
}

bool CScriptedWindow::IsWaitOver(const SScriptedMessage& entry)
{
  if (!entry.waitFile.empty()) {
    std::error_code error;
    // An error while looking reads as a missing file, so the wait goes on.
    return std::filesystem::exists(entry.waitFile, error);
  }
  if (!m_watchingText) {
    m_watchingText = true;
    WatchForDrawnText(entry.waitText);
    return false;
  }
  if (!WasWatchedTextDrawn()) {
    return false;
  }
  m_watchingText = false;
  StopWatchingDrawnText();
  return true;
}

void CScriptedWindow::FollowClock()
{
  const std::int64_t clockSteps = GetSteppedClockSteps();
  if (clockSteps == m_clockSteps) {
    return;
  }
  // While a wait holds, the game runs its steps but the script's stand.
  if (!std::exchange(m_waiting, false)) {
    // If a wait holds at script step 10 while the clock goes from 10 to 11, the script stays at
    // 10; once it is over, clock 12 gives step 11.
    m_step += clockSteps - m_clockSteps;
  }
  m_clockSteps = clockSteps;
}

bool CScriptedWindow::PeekMessage(SWindowMessage& message)
{
  if (TakeCloseSignal()) {
    message = SWindowMessage{};
    message.type = EWindowMessage::Close;
    return true;
  }
  FollowClock();
  return TakeDueMessage(message);
}
