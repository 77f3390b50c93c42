#include "world/LayerGame.h"

#include "core/Timing.h"

CLayerGame::CLayerGame() : CGameApplication(MinimumStep, MaximumStep, MaximumFrameTime)
{
}

void CLayerGame::TickLoadingScreen()
{
  if (!m_loading) {
    return;
  }
  const unsigned now = GetTickCount();
  if (now - m_lastLoadingTick < 50) {
    return;
  }
  m_lastLoadingTick = now;
  // The loading animation is drawn here once the screen exists.
}
