/*
 * Shows a picture as the window's face and turns the end of a display fade into one callback.
 * Starting a fade sets its pending flag and clears the other; Update polls the display and reports
 * once it is no longer fading.
 */
#include "frontend/screens/BackgroundScreen.h"

#include "core/FileHandle.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "graphics/ScreenFrame.h"
#include "ui/WindowResources.h"

namespace
{
// Without a screen frame nothing counts as fading, so a pending fade ends at the next Update.
bool IsScreenFading()
{
  const CScreenFrame* screen = GetScreenFrame();
  return screen != nullptr && screen->IsFading();
}
} // namespace

CBackgroundScreen::CBackgroundScreen(CJWindow* parent, const char* title, const char* imageFolder,
                                     const char* imageName, int menuId)
    : CMenuWindow(parent, title, menuId)
{
  if (imageFolder == nullptr || imageName == nullptr) {
    return;
  }
  BeginLogSection("Unmovable Background Window");
  m_background.FindOrFatal(imageFolder, imageName);
  if (const CFrame* background = m_background.Get()) {
    SetSize(background->GetWidth(), background->GetHeight());
  }
  EndLogSection();
}

CBackgroundScreen::~CBackgroundScreen()
{
  m_background.Release();
}

void CBackgroundScreen::FadeIn(float seconds)
{
  if (CScreenFrame* screen = GetScreenFrame()) {
    screen->StartFadeIn(seconds);
  }
  // Set even when there is no display to fade, so that the callback still comes.
  m_fadeInPending = true;
  m_fadeOutPending = false;
}

void CBackgroundScreen::FadeOut(float seconds)
{
  if (CScreenFrame* screen = GetScreenFrame()) {
    screen->StartFadeOut(seconds);
  }
  m_fadeInPending = false;
  m_fadeOutPending = true;
}

void CBackgroundScreen::Update(float seconds)
{
  CMenuWindow::Update(seconds);
  if (IsScreenFading()) {
    return;
  }
  if (m_fadeInPending) {
    // Cleared before the callback: a fade started inside it sets a flag that must survive.
    m_fadeInPending = false;
    OnFadeInDone();
  } else if (m_fadeOutPending) {
    m_fadeOutPending = false;
    OnFadeOutDone();
  }
}

bool CBackgroundScreen::OnMouse(SUiPoint /*point*/, SUiPoint /*movement*/, unsigned /*buttons*/, CSequence*& /*cursor*/)
{
  return false;
}

void CBackgroundScreen::DrawFace(CFrameInterface* target)
{
  if (CFrame* background = m_background.Get()) {
    target->DrawFrame(background, 0, 0, &GetWindowResources().GetInterfaceBlitter());
  }
}
