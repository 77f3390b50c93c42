#pragma once
// SGameRoleInterfaces: the roles of the game the layer game hands its
// parts' requests to, each through an interface the role implements: the
// minimap's points of interest, the players' selection and the windows over
// play. A game registers them with the layer game
// (CLayerGame::SetRoleInterfaces) for as long as the roles live; a role left
// null gets the layer game's own answer (nothing happens, nothing opens).

#include "world/GameMinimapPoints.h"
#include "world/GameSelection.h"
#include "world/GameWindowsOverPlay.h"

struct SGameRoleInterfaces {
  CGameMinimapPoints* minimapPoints = nullptr;
  CGameSelection* selection = nullptr;
  CGameWindowsOverPlay* windowsOverPlay = nullptr;
};
