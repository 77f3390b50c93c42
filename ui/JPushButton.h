#pragma once
// CJPushButton: a button that notifies its parent when clicked; as a switch
// it also keeps a checked state that its owner sets.

#include "ui/JWindow.h"

class CJPushButton : public CJWindow
{
public:
  // What a mouse click or the button's key does: nothing while disabled,
  // else the parent hears of the click.
  void Click();
  void SetChecked(bool checked) { m_checked = checked; }
  bool IsChecked() const { return m_checked; }

private:
  bool m_checked = false;
};
