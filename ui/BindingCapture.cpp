/*
 * Steps the capture of one command's new input for a button and leaves reading the devices to the
 * mapper. Set has to come first, since without a mapper Start refuses and Poll does nothing. Start
 * disables the root screen's input and only the Poll that ends the capture enables it again, so
 * polling must go on until then.
 */
#include "ui/BindingCapture.h"

#include "platform/KeyCodes.h"
#include "ui/ControlMapper.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"

#include <string>

namespace
{

CJScreenWindow* ScreenOf(CJWindow& window)
{
  // Null when the root is no screen window; the capture then runs without switching any input off.
  return dynamic_cast<CJScreenWindow*>(window.GetRoot());
}
} // namespace

const int CBindingCapture::kReservedKeys[] = {347, 348, 1, 59, 66, 67, 68, 87, 88, 2, 3, 4, 5, 6, 7, 339, 0};

void CBindingCapture::Set(CControlMapper* mapper, int command, CJWindow* label)
{
  m_mapper = mapper;
  m_command = command;
  m_label = label;
}

bool CBindingCapture::Start(CJWindow& button)
{
  if (m_mapper == nullptr) {
    return false;
  }
  GetToolkitState().keyboardFocusMode = true;
  m_capturing = true;
  if (CJScreenWindow* screen = ScreenOf(button)) {
    screen->DisableInput();
  }
  return true;
}

bool CBindingCapture::Poll(CJWindow& button, bool& restored)
{
  restored = false;
  if (!m_capturing || m_mapper == nullptr) {
    return false;
  }
  if (!m_mapper->CaptureBinding(m_command, kReservedKeys, restored)) {
    RefreshLabel();
    return false;
  }
  if (CJScreenWindow* screen = ScreenOf(button)) {
    screen->EnableInput();
  }
  m_capturing = false;
  RefreshLabel();
  return true;
}

bool CBindingCapture::ClearOnKey(int code)
{
  if (code != KeyCharacter::Delete && code != KeyCharacter::Backspace) {
    return false;
  }
  if (m_mapper != nullptr) {
    m_mapper->Bind(m_command, 0, 0, 0, 0);
  }
  RefreshLabel();
  return true;
}

void CBindingCapture::RefreshLabel()
{
  if (m_label == nullptr || m_mapper == nullptr) {
    return;
  }
  std::string text;
  m_mapper->DescribeBinding(m_command, text);
  // The qualified call goes past any override of SetText in the label's own class.
  m_label->CJWindow::SetText(text.c_str());
}
