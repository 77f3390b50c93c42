#pragma once
// CKeyConfigBindButton: a row of the key configuration screen: the command's
// name as a fading caption and, beside it, the label naming its inputs. A
// click waits for a new input for the command (the row stays bright
// meanwhile); Delete or Backspace leave the command without input. When a
// capture changed the binding the parent hears code 1.

#include "ui/BindingCapture.h"
#include "ui/JFadeTextButton.h"

class CKeyConfigBindButton : public CJFadeTextButton
{
public:
  static constexpr int kBindingChangedCode = 1;

  // Not linked into the parent (its caller adds it).
  CKeyConfigBindButton(CJWindow* parent, const char* caption, CFont* font);

  CBindingCapture& GetCapture() { return m_capture; }

  // Moves there now and after every refresh.
  void Place(int x, int y);
  void RefreshLayout() override;

  // The capture's step, then the button.
  void Draw(CFrameInterface* target) override;
  bool KeyDown(int code) override;
  void OnClick() override;

private:
  CBindingCapture m_capture;
  int m_placeX = 0;
  int m_placeY = 0;
};
