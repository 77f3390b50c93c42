#pragma once
// The one game object. This first version is the layer game itself; the
// game's content, flow and commands come with the game subsystem.

#include "frontend/ControlLock.h"
#include "world/LayerGame.h"

class COrvane : public CLayerGame, public CControlLock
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

  // Counted: the local player's control bindings stay suspended until every
  // lock has been ended (the sound options dialog holds one while open).
  void LockControls() override { ++m_controlLocks; }
  void UnlockControls() override;
  bool AreControlsLocked() const { return m_controlLocks > 0; }
  // The control mappers read no bindings while paused or locked.
  bool GetControlUpdateFlag() override;

private:
  int m_controlLocks = 0;
};

// The game object; null before LoadGameData and after the game ended.
COrvane* GetOrvane();
