#include "game/flow/GameFlowScreens.h"

#include "frontend/screens/BriefingScreen.h"
#include "frontend/screens/DebriefingScreen.h"
#include "frontend/screens/MainMenuScreen.h"
#include "frontend/screens/NetLobbyScreen.h"
#include "frontend/screens/TeamSelectionScreen.h"
#include "frontend/windows/OpenTopLevelWindow.h"
#include "game/Orvane.h"
#include "graphics/ScreenFrame.h"
#include "ui/JFrameWindow.h"
#include "ui/JWindow.h"

namespace
{
using BuildFlowScreen = CJFrameWindow* (*)(CJWindow* parent);

// The screen, built for the parent the window leaves, takes the window's
// place; a window without a parent closes and the screen opens in front of
// the root window's others.
void ReplaceWithFlowScreen(CJWindow* window, BuildFlowScreen build)
{
  auto* frame = dynamic_cast<CJFrameWindow*>(window);
  CJWindow* parent = frame != nullptr ? frame->GetParent() : nullptr;
  if (parent != nullptr) {
    frame->ReplaceWith(build(parent), false);
    return;
  }
  if (window != nullptr) {
    window->Close();
  }
  CJFrameWindow* screen = build(nullptr);
  if (!OpenTopLevelWindow(screen)) {
    delete screen;
  }
}
} // namespace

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

void CGameFlowScreens::ShowBriefing(CJWindow* window)
{
  ReplaceWithFlowScreen(window, [](CJWindow* parent) -> CJFrameWindow* { return BuildBriefingScreen(parent); });
}

void CGameFlowScreens::ShowTeamSelection(CJWindow* window)
{
  ReplaceWithFlowScreen(window, [](CJWindow* parent) -> CJFrameWindow* { return BuildTeamSelectionScreen(parent); });
}

void CGameFlowScreens::ShowDebriefing(CJWindow* window)
{
  // The mission's world is gone: the debriefing stands alone, in front of
  // everything, until it asks for the next step.
  CloseWindow(window);
  CDebriefingScreen* screen = BuildDebriefingScreen(nullptr);
  screen->SetModal(true);
  if (!OpenTopLevelWindow(screen)) {
    delete screen;
  }
}

void CGameFlowScreens::ShowNetLobby(CJWindow* window)
{
  ReplaceWithFlowScreen(window, [](CJWindow* parent) -> CJFrameWindow* { return BuildNetLobbyScreen(parent); });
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
