/*
 * Turns a pending SIGINT or SIGTERM into a Close message ahead of the queued ones, so headless
 * runs close the same way as real ones.
 */
#include "platform/NullWindow.h"

#include "platform/PlatformSignals.h"

bool CNullWindow::Create(const std::string& title)
{
  m_title = title;
  m_created = true;
  return true;
}

void CNullWindow::Destroy()
{
  m_created = false;
  // Undelivered messages are dropped; the title, clipboard and counters stay.
  m_queue.clear();
}

bool CNullWindow::PeekMessage(SWindowMessage& message)
{
  ++m_peekCount;
  if (TakeCloseSignal()) {
    message = SWindowMessage{};
    message.type = EWindowMessage::Close;
    return true;
  }
  if (m_queue.empty()) {
    return false;
  }
  message = m_queue.front();
  m_queue.pop_front();
  return true;
}

void CNullWindow::PostCloseMessage()
{
  SWindowMessage close;
  close.type = EWindowMessage::Close;
  m_queue.push_back(close);
}

void CNullWindow::SetWindowedClientSize(int width, int height)
{
  m_clientWidth = width;
  m_clientHeight = height;
}
