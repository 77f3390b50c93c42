#pragma once
// CCreditsControl: the window of the credits screen the credits scroll in,
// placed and sized by the credits definition.

#include "frontend/panels/CreditsScroller.h"
#include "ui/JWindow.h"

class CCreditsControl : public CJWindow
{
public:
  static constexpr int kMenuId = 12;
  // Smaller sizes are raised to this, in the definition too.
  static constexpr int kMinimumSide = 50;

  // The scroller reads the file with the font (not owned).
  CCreditsControl(const char* fileName, CFont* font);

  // "Credit Pos" and "Credit Size" of the credits definition.
  void RefreshLayout() override;
  void Draw(CFrameInterface* target) override;

  CCreditsScroller& GetScroller() { return m_scroller; }

private:
  CCreditsScroller m_scroller;
};
