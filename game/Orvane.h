#pragma once
// The one game object. This first version is the layer game itself; the
// game's content, flow and commands come with the game subsystem.

#include "world/LayerGame.h"

class COrvane : public CLayerGame
{
public:
  // The game object without the start-up (tests).
  COrvane();
  explicit COrvane(CIntroPictures* loadingPictures);
  ~COrvane() override;

  // One step of the game. The 3-D sound changes made during the step reach
  // the output together, in one commit at its end.
  void Update(float seconds) override;
  // Fills the font table from "Fonts", then the layer game's preload
  // (OrvanePreload.cpp).
  void Preload(CLoadingPictures* loadingPictures) override;
  // The layer game's message types, then the game's: host-to-player 12 to
  // 16 are the squad member, warp effect, overlay effect, model render
  // effect and view area create messages.
  void RegisterNetMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost) override;
};

// The game object; null before LoadGameData and after the game ended.
COrvane* GetOrvane();
