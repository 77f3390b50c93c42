/*
 * Shows the credits panel over the escape menu's picture, with one button that closes the window.
 * The constructor takes the control lock, adds the children and sizes the window from the
 * background picture; the destructor gives the lock back. The button is both the default and the
 * cancel button, and its click arrives in OnNotify, which closes the window.
 */
#include "frontend/screens/CreditsWindow.h"

#include "core/FileHandle.h"
#include "frontend/hooks/ControlLock.h"
#include "frontend/panels/CreditsControl.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "graphics/DisplaySettings.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "ui/JImageTextButton.h"
#include "ui/WindowResources.h"

namespace
{
constexpr const char* kEscapeMenuPictures = "Escape Menu";
constexpr int kResumeButtonX = 69;
constexpr int kResumeButtonBottomMargin = 27;
constexpr int kResumeButtonSpacing = 2;
} // namespace

CCreditsWindow::CCreditsWindow(CJWindow* parent) : CMenuWindow(parent, "", kNoMenu)
{
  BeginLogSection("Esc Menu");
  if (CControlLock* lock = GetControlLock()) {
    lock->LockControls();
    // Noted so that the destructor unlocks only what this window locked: without a lock object
    // here it stays false.
    m_locked = true;
  }
  SetFont(GetFontTable().FindFont("Zerava Vadodedad"));
  m_creditsControl = new CCreditsControl(kCreditsFile, GetFontTable().FindFont("Davudu Vuda"));
  AddChild(m_creditsControl, kPlaceTopLeft, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
  m_resumeButton =
      new CJImageTextButton(this, "&RESUME", FindInterfaceFrame(kEscapeMenuPictures, "Button Background"), nullptr);
  AddChild(m_resumeButton, kPlaceBelowPrevious, nullptr, kResumeButtonSpacing, kDefaultSpacing, 0);
  SetDefaultButton(m_resumeButton);
  SetCancelButton(m_resumeButton);
  BringToFront(m_resumeButton);
  if (m_background.Find(kEscapeMenuPictures, "Escape Menu Background")) {
    const CFrame* background = m_background.Get();
    SetSize(background->GetWidth(), background->GetHeight());
  }
  // Needs the window's final height, so it comes after the sizing from the background. In a window
  // 480 high, a button 30 high lands at 480 - 30 - 27 = 423.
  m_resumeButton->MoveTo(kResumeButtonX, GetHeight() - m_resumeButton->GetHeight() - kResumeButtonBottomMargin);
  RefreshLayout();
  EndLogSection();
}

CCreditsWindow::~CCreditsWindow()
{
  m_background.Release();
  // The lock is fetched again and checked, as it may be gone by now.
  if (m_locked && GetControlLock() != nullptr) {
    GetControlLock()->UnlockControls();
  }
}

void CCreditsWindow::DrawFace(CFrameInterface* target)
{
  if (CFrame* background = m_background.Get()) {
    target->DrawFrame(background, 0, 0, &GetWindowResources().GetInterfaceBlitter());
  }
}

bool CCreditsWindow::OnMouse(SUiPoint /*point*/, SUiPoint /*movement*/, unsigned /*buttons*/, CSequence*& /*cursor*/)
{
  return false;
}

void CCreditsWindow::OnNotify(CJWindow* sender, int code)
{
  if (code == kNotifyClick && sender != nullptr) {
    if (sender == m_resumeButton) {
      Close();
      // The base class doesn't see the resume click; other notices are passed on to it.
      return;
    }
    RestoreDisplaySettings();
  }
  CMenuWindow::OnNotify(sender, code);
}
