#include "world/LayerGame.h"

#include "core/Timing.h"

namespace
{

constexpr const char* kIntroMovies[] = {"Intro", "Morvath", "Halvery", "Corvell"};

SApplicationStartup GameStartup(CIntroPictures* loadingPictures)
{
  SApplicationStartup startup;
  startup.applicationName = "Tavrel";
  startup.loadingPictures = loadingPictures;
  startup.startupTrack = "Startup.wav";
  startup.introMovieNames = kIntroMovies;
  startup.introMovieCount = 4;
  return startup;
}

} // namespace

CLayerGame::CLayerGame() : CGameApplication(kMinimumStep, kMaximumStep, kMaximumFrameTime) {}

CLayerGame::CLayerGame(CIntroPictures* loadingPictures)
    : CGameApplication(kMinimumStep, kMaximumStep, kMaximumFrameTime, GameStartup(loadingPictures))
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

void CLayerGame::OnPartAddedToLayer(CLayerPart*) {}
void CLayerGame::OnPartRemovedFromLayer(CLayerPart*) {}
void CLayerGame::OnPartDied(CLayerPart*) {}

CLayerPart* CLayerGame::SpawnModelAtPart(CLayer*, int, CLayerPart*, CLayerPart*, bool, float)
{
  return nullptr;
}

bool CLayerGame::HandleCustomMapKey(CLayer*, const char*, const char*, CTextObjectFile&)
{
  return false;
}

CLayerGame* GetLayerGame()
{
  return dynamic_cast<CLayerGame*>(GetApplication());
}
