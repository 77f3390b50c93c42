#pragma once
// A window that counts how often it was asked to lay itself out again, for
// the tests of layout values that refresh the newest interface window.

#include "ui/JWindow.h"

class CLayoutCountingWindow : public CJWindow
{
public:
  void RefreshLayout() override { ++m_refreshes; }
  int GetRefreshCount() const { return m_refreshes; }

private:
  int m_refreshes = 0;
};
