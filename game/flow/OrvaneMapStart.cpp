// The game object's side of a map's start: the layer game's start of a map,
// marked while it runs, and the escape menu a map restart needs.

#include "game/Orvane.h"

#include "frontend/windows/EscapeMenuWindow.h"

bool COrvane::StartNewGame(int count, const char* mapName, const char* spawnName, const SFloatPair* offset)
{
  m_startingMap = true;
  const bool started = CLayerGame::StartNewGame(count, mapName, spawnName, offset);
  m_startingMap = false;
  return started;
}

bool COrvane::IsEscapeMenuOpen() const
{
  return GetEscapeMenu() != nullptr;
}
