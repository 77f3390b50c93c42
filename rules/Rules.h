#pragma once
// CRules: the game's rules object, read from "Rules.txt" at start-up: the map
// and spawn point a new game starts on, the player characters' model, the
// camera's bounds and the start-up song and window font. A first version
// with the fields the layer game reads; the game's custom rules (interface
// layout, noise modifiers) come with the rules subsystem.

#include "core/PersistentObject.h"
#include "core/RefString.h"
#include "scripting/screenplay/ScreenPlay.h"

#include <cstdint>

class CRules : public CPersistentObject
{
  DECLARE_PERSISTENT(CRules)
public:
  const char* GetFirstMapName() const { return m_firstMapName.GetText(); }
  const char* GetFirstMapSpawnPoint() const { return m_firstMapSpawnPoint.GetText(); }
  // Index into the model table.
  int GetDefaultPlayerModel() const { return m_defaultPlayerModel; }
  float GetCameraBoundWidth() const { return m_cameraBoundWidth; }
  float GetCameraBoundHeight() const { return m_cameraBoundHeight; }
  // Index into the music tracks.
  int GetStartupSong() const { return m_startupSong; }
  // Index into the font table.
  int GetWindowFont() const { return m_windowFont; }
  // The banter screenplays ("Banter/Banter").
  CBanterManager& GetBanter() { return m_banter; }

private:
  CRefString m_firstMapName;
  CRefString m_firstMapSpawnPoint;
  std::int32_t m_defaultPlayerModel = 0;
  float m_cameraBoundWidth = 142.0f;
  float m_cameraBoundHeight = 106.0f;
  std::int32_t m_startupSong = 0;
  std::int32_t m_windowFont = 0;
  CBanterManager m_banter;
};
