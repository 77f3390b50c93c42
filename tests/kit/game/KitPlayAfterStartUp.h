#pragma once
// The start-up ends on the main menu. Tests of play go on from there as its
// New Game leads: the menu goes (releasing the controls and the pause it
// held, its fade from black run to its end) and a new game begins on the
// rules' first map.

#include "frontend/screens/MainMenuScreen.h"
#include "game/Orvane.h"
#include "graphics/ScreenFrame.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"

#include <vector>

// Closes every main menu the root window shows; true when one was open.
inline bool CloseKitMainMenu(COrvane& game)
{
  auto* root = dynamic_cast<CJWindow*>(game.GetRootWindow());
  if (root == nullptr) {
    return false;
  }
  bool closed = false;
  const std::vector<CJWindow*> children = root->GetChildren();
  for (CJWindow* child : children) {
    if (dynamic_cast<CMainMenuScreen*>(child) != nullptr) {
      child->Destroy();
      closed = true;
    }
  }
  DeleteClosedWindows();
  if (CScreenFrame* screen = GetScreenFrame(); screen != nullptr && screen->IsFading()) {
    screen->UpdateFade(CMainMenuScreen::kFadeInSeconds);
  }
  return closed;
}

// The main menu closed, then play on the rules' first map; false when the
// game did not start.
inline bool StartKitPlayAfterStartUp(COrvane& game)
{
  CloseKitMainMenu(game);
  return game.StartNewGame(1, nullptr, nullptr, nullptr);
}
