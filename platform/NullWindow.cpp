#include "platform/NullWindow.h"

#include "platform/PlatformSignals.h"

bool CNullWindow::Create(const std::string& title)
{
  title_ = title;
  created_ = true;
  return true;
}

void CNullWindow::Destroy()
{
  created_ = false;
  queue_.clear();
}

bool CNullWindow::PeekMessage(SWindowMessage& message)
{
  ++peekCount_;
  if (TakeCloseSignal()) {
    message = SWindowMessage{};
    message.type = EWindowMessage::Close;
    return true;
  }
  if (queue_.empty()) {
    return false;
  }
  message = queue_.front();
  queue_.pop_front();
  return true;
}

void CNullWindow::PostCloseMessage()
{
  SWindowMessage close;
  close.type = EWindowMessage::Close;
  queue_.push_back(close);
}

void CNullWindow::SetWindowedClientSize(int width, int height)
{
  clientWidth_ = width;
  clientHeight_ = height;
}
