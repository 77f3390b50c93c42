#pragma once
// The one game object. This first version is the layer game itself; the
// game's content, flow and commands come with the game subsystem.

#include "world/LayerGame.h"

class COrvane : public CLayerGame {
public:
  COrvane();
  ~COrvane() override;
};

// The game object; null before LoadGameData and after the game ended.
COrvane* GetOrvane();
