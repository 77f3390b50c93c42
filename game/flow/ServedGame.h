#pragma once
// The game object of the game being served (GetLayerGame: one process may run
// a host and a client). The message handlers ask for it once or more per
// message, so an object that is exactly a COrvane is found without a dynamic
// cast.

#include "game/Orvane.h"

#include <typeinfo>

inline COrvane* GetServedOrvane()
{
  CLayerGame* game = GetLayerGame();
  if (game == nullptr) {
    return nullptr;
  }
  if (typeid(*game) == typeid(COrvane)) {
    return static_cast<COrvane*>(game);
  }
  return dynamic_cast<COrvane*>(game);
}
