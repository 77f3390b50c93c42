#include "game/GameFlowScreens.h"

#include "frontend/OpenTopLevelWindow.h"
#include "frontend/TeamSelectionScreen.h"
#include "game/Orvane.h"
#include "graphics/ScreenFrame.h"
#include "ui/JFrameWindow.h"

void CGameFlowScreens::ShowMainMenu(CJWindow* window, bool /*showCredits*/)
{
  // First version: the credits come with the main menu screen itself.
  CloseWindow(window);
  m_game.ShowMainMenu();
}

void CGameFlowScreens::ShowTeamSelection(CJWindow* window)
{
  auto* frame = dynamic_cast<CJFrameWindow*>(window);
  CJWindow* parent = frame != nullptr ? frame->GetParent() : nullptr;
  if (parent != nullptr) {
    frame->ReplaceWith(BuildTeamSelectionScreen(parent), false);
    return;
  }
  CloseWindow(window);
  CTeamSelectionScreen* screen = BuildTeamSelectionScreen(nullptr);
  if (!OpenTopLevelWindow(screen)) {
    delete screen;
  }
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
