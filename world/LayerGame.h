#pragma once
// The layer game: the application that holds the map layers, the player
// characters and the player view records. This first version fixes the frame
// step constants; the layers come with the world subsystem.

#include "core/GameApplication.h"

#include <cstdint>

class CLayer;
class CLayerPart;
class CTextObjectFile;

class CLayerGame : public CGameApplication
{
public:
  static constexpr float kMinimumStep = 1.0f / 90.0f;
  static constexpr float kMaximumStep = 1.0f / 30.0f;
  static constexpr float kMaximumFrameTime = 1.0f / 6.0f;

  // The application alone, without its start-up (tools and tests).
  CLayerGame();
  // The game's start-up: settings file "Tavrel", the start-up track
  // "Startup.wav" and the four intro movies, whose pictures the loading
  // pictures show while there is no movie player.
  explicit CLayerGame(CIntroPictures* loadingPictures);

  // While the game loads, at most every 50 ms, shows the next frame of the
  // loading animation; otherwise returns at once (file opens call it).
  void TickLoadingScreen();
  void SetLoading(bool loading) { m_loading = loading; }
  bool IsLoading() const { return m_loading; }

  // The game's hooks on its parts, called by the world code. Empty here; the
  // game overrides them (it records dead mission objects, for one).
  virtual void OnPartAddedToLayer(CLayerPart* part);
  virtual void OnPartRemovedFromLayer(CLayerPart* part);
  virtual void OnPartDied(CLayerPart* part);
  // A map key no property took; true when the game consumed it.
  virtual bool HandleCustomMapKey(CLayer* layer, const char* key, const char* value, CTextObjectFile& file);

  // --- Services the entities ask of the game. First versions: spawning
  // temporary entities and the death window's update come with the layer
  // game's own work; until then nothing is spawned and the request is only
  // kept. ---
  // A temporary entity of the model at the part (its position, and its height
  // when it is an entity); none when nothing was spawned.
  virtual CLayerPart* SpawnModelAtPart(CLayer* layer, int model, CLayerPart* part, CLayerPart* creator, bool withSound,
                                       float facing);
  // The restart-map request, which the game's next update answers with the
  // death window; raising it twice before then still opens one window.
  void RequestRestartMap() { m_restartMapRequested = true; }
  bool IsRestartMapRequested() const { return m_restartMapRequested; }

  // The category bits of "Player" and "Enemy" (1 << their index in the
  // category list). Characters never block a line of sight. Taken from the
  // list when the game loads its rules; 0 until then.
  std::uint32_t GetPlayerCategoryMask() const { return m_playerCategoryMask; }
  std::uint32_t GetEnemyCategoryMask() const { return m_enemyCategoryMask; }
  void SetCharacterCategoryMasks(std::uint32_t player, std::uint32_t enemy)
  {
    m_playerCategoryMask = player;
    m_enemyCategoryMask = enemy;
  }

private:
  std::uint32_t m_playerCategoryMask = 0;
  std::uint32_t m_enemyCategoryMask = 0;
  bool m_loading = false;
  bool m_restartMapRequested = false;
  unsigned m_lastLoadingTick = 0;
};

// The running layer game; null when there is none (tools, most tests), and
// then the world code skips the game's hooks.
CLayerGame* GetLayerGame();
