#include "game/GameFlowScreens.h"

#include "frontend/MainMenuScreen.h"
#include "game/Orvane.h"
#include "graphics/ScreenFrame.h"
#include "ui/JFrameWindow.h"
#include "ui/JWindow.h"

void CGameFlowScreens::ShowMainMenu(CJWindow* window, bool showCredits)
{
  auto* screen = dynamic_cast<CJFrameWindow*>(window);
  if (screen == nullptr || screen->GetParent() == nullptr) {
    CloseWindow(window);
    m_game.OpenMainMenu(showCredits);
    return;
  }
  // The menu takes the finished screen's place.
  screen->ReplaceWith(new CMainMenuScreen(screen->GetParent(), showCredits), false);
}

void CGameFlowScreens::CloseWindow(CJWindow* window)
{
  if (window != nullptr) {
    window->Close();
  }
}

void CGameFlowScreens::PlayMovie(const char* name)
{
  m_game.PlayIntroMovie(name, nullptr);
}

void CGameFlowScreens::FadeScreen(bool in, float seconds)
{
  CScreenFrame* screen = GetScreenFrame();
  if (screen == nullptr) {
    return;
  }
  if (in) {
    screen->StartFadeIn(seconds);
  } else {
    screen->StartFadeOut(seconds);
  }
  screen->UpdateFade(seconds);
}

void CGameFlowScreens::FadeMusic(float seconds, int track)
{
  m_game.FadeToMusicTrack(seconds, track - 1);
}
