#pragma once
// CBackgroundScreen: a menu window whose face is a full background picture,
// the base of the full-screen front-end screens. It drives the screen's fade
// from and to black and tells the screen when each one has ended; the screen
// follows the display's single fade, so starting one fade drops the end
// callback of the other.

#include "frontend/screens/MenuWindow.h"
#include "ui/InterfacePicture.h"

class CFrame;

class CBackgroundScreen : public CMenuWindow
{
public:
  // With both folder and name the window takes the picture's size; a name
  // the interface table does not list ends the program.
  CBackgroundScreen(CJWindow* parent, const char* title, const char* imageFolder, const char* imageName, int menuId);
  // Releases the background's table entry.
  ~CBackgroundScreen() override;

  // Start the fade from black (to black) over the time.
  void FadeIn(float seconds);
  void FadeOut(float seconds);
  // The menu window's update, then the end of a pending fade, at most one
  // callback per update, on the first update after the fade has ended.
  void Update(float seconds) override;
  // Not draggable.
  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;
  // The background at the top left.
  void DrawFace(CFrameInterface* target) override;

  // Every concrete screen says what follows each fade.
  virtual void OnFadeInDone() = 0;
  virtual void OnFadeOutDone() = 0;

  // Null without a background.
  CFrame* GetBackground() const { return m_background.Get(); }

private:
  CInterfacePicture m_background;
  bool m_fadeInPending = false;
  bool m_fadeOutPending = false;
};
