#include "FuzzGame.h"

#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"
#include "ui/WindowResources.h"

COrvane& FuzzGame()
{
  // Kept for the whole run: its making is the costly part of a packet's run.
  static COrvane* game = [] {
    // The fuzzers run without the game's "Interface" folder.
    CWindowResources::SetLoadedByFirstWindow(false);
    auto* made = new COrvane();
    made->GetPlayerViewTable()->AddPlayer(0);
    made->GetPlayerViewTable()->AddPlayer(1);
    return made;
  }();
  return *game;
}
