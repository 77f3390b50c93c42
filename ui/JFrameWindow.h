#pragma once
// CJFrameWindow: a titled top-level window with a dialog's keys (arrows move
// the focus, Enter and code 250 activate the default button, Escape the
// cancel button) that can replace another top-level window or open over it
// and put it back, at its old rectangle, when it closes. The default and
// cancel buttons are the window's (see CJWindow::SetDefaultButton).

#include "ui/JTitledWindow.h"

class CJFrameWindow : public CJTitledWindow
{
public:
  static constexpr int kActivateDefaultCode = 250;

  explicit CJFrameWindow(CJWindow* parent = nullptr, const char* title = nullptr);
  // A previous window still held (the window left the tree without closing) is deleted.
  ~CJFrameWindow() override;

  bool KeyDown(int code) override;
  // Gives the previous window back to the parent at its old rectangle, then closes.
  void Destroy() override;

  // The new window takes this window's place, its modal flag and its
  // previous window; this window closes without restoring anything.
  void ReplaceWith(CJFrameWindow* window, bool centred);
  // The new window covers this one, which leaves the tree (owned by the new
  // window) until the new window closes.
  void OpenOver(CJFrameWindow* window, bool centred);
  // Deletes a previous window already held, then holds this one and remembers its rect.
  void SetPreviousWindow(CJWindow* window);
  CJWindow* GetPreviousWindow() const { return m_previous; }

private:
  bool MoveFocus(bool forward);
  // Hands the previous window over, leaving none here.
  CJWindow* TakePreviousWindow();

  CJWindow* m_previous = nullptr;
  CRect m_previousRect;
};
