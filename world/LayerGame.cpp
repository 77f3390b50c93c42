#include "world/LayerGame.h"

#include "core/Timing.h"

CLayerGame::CLayerGame() : CGameApplication(MinimumStep, MaximumStep, MaximumFrameTime)
{
}

void CLayerGame::TickLoadingScreen()
{
  if (!loading_) {
    return;
  }
  const unsigned now = GetTickCount();
  if (now - lastLoadingTick_ < 50) {
    return;
  }
  lastLoadingTick_ = now;
  // The loading animation is drawn here once the screen exists.
}
