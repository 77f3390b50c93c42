#pragma once
// CRules: the game's rules object, read from "Rules.txt" at start-up: the map
// and spawn point a new game starts on, the player characters' model, the
// camera's bounds, the start-up song and window font, and the game's own
// custom rules record. A game derives its own class from it.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"

#include <cstdint>

class CClassInfo;
class CCustomRules;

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
  // The initial inventory of the player's characters; read by nothing.
  CPersistentObject* GetPlayersInitialInventory() const { return m_playersInitialInventory.Get(); }
  // The "Custom Rules" record when it is of that class or derived from it;
  // null otherwise.
  CCustomRules* GetCustomRules(const CClassInfo* classInfo) const;

private:
  CRefString m_firstMapName;
  CRefString m_firstMapSpawnPoint;
  TObjectPtr<CPersistentObject> m_playersInitialInventory;
  std::int32_t m_defaultPlayerModel = 0;
  float m_cameraBoundWidth = 142.0f;
  float m_cameraBoundHeight = 106.0f;
  std::int32_t m_startupSong = 0;
  std::int32_t m_windowFont = 0;
  TObjectPtr<CCustomRules> m_customRules;
};
