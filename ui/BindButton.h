#pragma once
// CBindButton: the controls dialog's button for one command. A click waits
// for a new input for the command (the button blinks meanwhile, 512 ms on
// and 512 ms off); Delete or Backspace leave the command without input.
// When a capture changed the binding the parent hears code 1.

#include "ui/BindingCapture.h"
#include "ui/JPushButton.h"

class CBindButton : public CJPushButton
{
public:
  static constexpr int kBindingChangedCode = 1;

  explicit CBindButton(CJWindow* parent = nullptr, const char* caption = nullptr);

  CBindingCapture& GetCapture() { return m_capture; }

  // The capture's step, then the button.
  void Draw(CFrameInterface* target) override;
  bool KeyDown(int code) override;
  void OnClick() override;

private:
  CBindingCapture m_capture;
};
