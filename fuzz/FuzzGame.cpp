#include "FuzzGame.h"

#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"

COrvane& FuzzGame()
{
  // Kept for the whole run: its making is the costly part of a packet's run.
  static COrvane* game = [] {
    auto* made = new COrvane();
    made->GetPlayerViewTable()->AddPlayer(0);
    made->GetPlayerViewTable()->AddPlayer(1);
    return made;
  }();
  return *game;
}
