/*
 * Logs each call and then answers it. An override writes its own line before it passes the call
 * on, so a window's line stands ahead of any lines its base handling causes in other spies. The
 * flags set by the test settle the answer: some bypass the base window, others come into play only
 * after it has answered.
 */
#include "kit/ui/SpyWindow.h"

CSpyWindow::~CSpyWindow()
{
  // Runs before the base destructor, so this line precedes anything the base teardown logs.
  Write("~");
}

void CSpyWindow::Update(float seconds)
{
  Write("update");
  CJWindow::Update(seconds);
}

void CSpyWindow::Draw(CFrameInterface* target)
{
  Write("draw");
  CJWindow::Draw(target);
}

void CSpyWindow::OnNotify(CJWindow* sender, int code)
{
  // The cast gives null for a null sender as well as for a plain window, and both are logged as
  // "?".
  const auto* spy = dynamic_cast<CSpyWindow*>(sender);
  Write("notify " + (spy != nullptr ? spy->GetName() : std::string("?")) + " " + std::to_string(code));
}

bool CSpyWindow::RouteMouseDown(int button, SUiPoint point, bool& captured)
{
  Write("route " + std::to_string(button));
  // The base goes first: a press it takes never reaches the double-click settings, and captured is
  // overwritten only when the spy itself takes the click.
  if (CJWindow::RouteMouseDown(button, point, captured)) {
    return true;
  }
  if (m_takesDoubleClick) {
    captured = m_capturesDoubleClick;
  }
  return m_takesDoubleClick;
}

bool CSpyWindow::MouseDown(int button, SUiPoint point)
{
  Write("down " + std::to_string(button));
  const bool taken = CJWindow::MouseDown(button, point);
  if (taken && m_requestsRepeat) {
    RequestRepeat(m_repeatDelay, m_repeatInterval);
  }
  return taken;
}

bool CSpyWindow::MouseUp(int button, SUiPoint point)
{
  Write("up " + std::to_string(button));
  return CJWindow::MouseUp(button, point);
}

bool CSpyWindow::MouseRepeat(int button, SUiPoint /*point*/)
{
  Write("repeat " + std::to_string(button));
  return true;
}

bool CSpyWindow::OnMouse(SUiPoint /*point*/, SUiPoint movement, unsigned buttons, CSequence*& /*cursor*/)
{
  Write("mouse " + std::to_string(buttons) + " " + std::to_string(movement.x) + "," + std::to_string(movement.y));
  return m_takesPress;
}

bool CSpyWindow::MouseWheel(int steps, SUiPoint point)
{
  Write("wheel " + std::to_string(steps));
  return CJWindow::MouseWheel(steps, point);
}

bool CSpyWindow::KeyDown(int code)
{
  Write("key " + std::to_string(code));
  // The short circuit keeps a taken key from the base window.
  return m_takesKeys || CJWindow::KeyDown(code);
}

bool CSpyWindow::Activate()
{
  Write("activate");
  return true;
}

bool CSpyWindow::Cut(int argument)
{
  Write("cut " + std::to_string(argument));
  return m_takesClipboard || CJWindow::Cut(argument);
}

bool CSpyWindow::Copy(int argument)
{
  Write("copy " + std::to_string(argument));
  return m_takesClipboard || CJWindow::Copy(argument);
}

bool CSpyWindow::Paste(int argument)
{
  Write("paste " + std::to_string(argument));
  return m_takesClipboard || CJWindow::Paste(argument);
}

bool CSpyWindow::Clear(int argument)
{
  Write("clear " + std::to_string(argument));
  return m_takesClipboard || CJWindow::Clear(argument);
}
