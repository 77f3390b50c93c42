#pragma once
// CCreditsWindow: the credits screen: "Credits.txt" scrolling over the
// escape menu's background, with one button to go back. The player's
// controls stay locked while it is open.

#include "frontend/screens/MenuWindow.h"
#include "ui/InterfacePicture.h"

class CCreditsControl;
class CJImageTextButton;

class CCreditsWindow : public CMenuWindow
{
public:
  static constexpr const char* kCreditsFile = "Credits.txt";

  explicit CCreditsWindow(CJWindow* parent);
  // Ends the control lock.
  ~CCreditsWindow() override;

  // The background at the top left.
  void DrawFace(CFrameInterface* target) override;
  // Not draggable.
  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;
  void OnNotify(CJWindow* sender, int code) override;

  CJImageTextButton* GetResumeButton() const { return m_resumeButton; }
  CCreditsControl* GetCreditsControl() const { return m_creditsControl; }

private:
  CJImageTextButton* m_resumeButton = nullptr;
  CInterfacePicture m_background;
  CCreditsControl* m_creditsControl = nullptr;
  bool m_locked = false;
};
