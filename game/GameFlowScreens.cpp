/*
 * Moves the game from one screen to the next. When the finished window is a frame with a parent,
 * most screens are built under that parent and take its place; otherwise the old window is closed
 * and the new screen opens on its own. Movies and music go to the game, fades to the screen frame.
 */
#include "game/GameFlowScreens.h"

#include "frontend/BriefingScreen.h"
#include "frontend/DebriefingScreen.h"
#include "frontend/MainMenuScreen.h"
#include "frontend/NetLobbyScreen.h"
#include "frontend/OpenTopLevelWindow.h"
#include "frontend/TeamSelectionScreen.h"
#include "game/Orvane.h"
#include "graphics/ScreenFrame.h"
#include "ui/JFrameWindow.h"
#include "ui/JWindow.h"

void CGameFlowScreens::ShowMainMenu(CJWindow* window, bool showCredits)
{
  auto* screen = dynamic_cast<CJFrameWindow*>(window);
  // The cast gives null for a null window and for one that is no frame, so both end up on the
  // closing path.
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
  ReplaceWithScreen(window, [](CJWindow* parent) -> CJFrameWindow* { return new CBriefingScreen(parent); });
}

void CGameFlowScreens::ShowTeamSelection(CJWindow* window)
{
  ReplaceWithScreen(window, [](CJWindow* parent) -> CJFrameWindow* { return BuildTeamSelectionScreen(parent); });
}

void CGameFlowScreens::ShowDebriefing(CJWindow* window)
{
  // The debriefing is built without a parent even when the finished window has one.
  CloseWindow(window);
  auto* screen = new CDebriefingScreen(nullptr);
  screen->SetModal(true);
  OpenInFront(screen);
}

void CGameFlowScreens::ReplaceWithScreen(CJWindow* window, ScreenBuilder build)
{
  auto* frame = dynamic_cast<CJFrameWindow*>(window);
  CJWindow* parent = frame != nullptr ? frame->GetParent() : nullptr;
  if (parent != nullptr) {
    frame->ReplaceWith(build(parent), false);
    return;
  }
  CloseWindow(window);
  OpenInFront(build(nullptr));
}

void CGameFlowScreens::OpenInFront(CJWindow* screen)
{
  // A screen that failed to open is still owned here and must be deleted; after a success it must
  // not be.
  if (!OpenTopLevelWindow(screen)) {
    delete screen;
  }
}

void CGameFlowScreens::ShowNetLobby(CJWindow* window)
{
  auto* frame = dynamic_cast<CJFrameWindow*>(window);
  CJWindow* parent = frame != nullptr ? frame->GetParent() : nullptr;
  if (parent != nullptr) {
    frame->ReplaceWith(BuildNetLobbyScreen(parent), false);
    return;
  }
  CloseWindow(window);
  CNetLobbyScreen* lobby = BuildNetLobbyScreen(nullptr);
  if (!OpenTopLevelWindow(lobby)) {
    delete lobby;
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
  // Advances the fade by its whole length at once: a 2-second fade gets a 2-second step here.
  screen->UpdateFade(seconds);
}

void CGameFlowScreens::FadeMusic(float seconds, int track)
{
  // The track is passed on one lower: 3 goes out as 2.
  m_game.FadeToMusicTrack(seconds, track - 1);
}
