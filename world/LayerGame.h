#pragma once
// The layer game: the application that holds the map layers, the player
// characters and the player view records. This first version fixes the frame
// step constants; the layers come with the world subsystem.

#include "core/GameApplication.h"
#include "graphics/Frame.h"
#include "rules/Rules.h"
#include "world/LoadingScreen.h"

#include <cstdint>
#include <memory>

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

  // ---- Start-up preload, loading screen and menu background (LayerGamePreload.cpp)
  // Loads what every map shares: cursors, surface types, definition lists,
  // the texture, model, sequence, dialog-script and water-warp tables, the
  // level sounds, the rules with their fonts and song, the menu background.
  // The game calls it from its own preload once its fonts are in the font
  // table. Ends the program when "Rules.txt", the font "Courier", the damage
  // type "Unavoidable" or the category "Player" or "Enemy" is missing.
  virtual void PreloadResources();
  // "Interface"/"Menu Background"; null when it cannot be loaded.
  virtual std::unique_ptr<CFrame> LoadMenuBackground();
  void BeginLoadingScreen() { m_loadingScreen.Begin(); }
  // While the game loads, at most every 50 ms, shows the next frame of the
  // loading animation; otherwise returns at once (file opens call it).
  void TickLoadingScreen() { m_loadingScreen.Tick(); }
  void EndLoadingScreen() { m_loadingScreen.End(); }
  CLoadingScreen& GetLoadingScreen() { return m_loadingScreen; }
  void SetLoading(bool loading) { m_loadingScreen.SetLoading(loading); }
  bool IsLoading() const { return m_loadingScreen.IsLoading(); }
  // Null before the preload read "Rules.txt".
  CRules* GetRules() const { return m_rules.get(); }
  // Null when there is none: the front end then shows no background.
  CFrame* GetMenuBackground() const { return m_menuBackground.get(); }
  // ---- end of the preload block

  // The game's hooks on its parts, called by the world code. Empty here; the
  // game overrides them (it records dead mission objects, for one).
  virtual void OnPartAddedToLayer(CLayerPart* part);
  virtual void OnPartRemovedFromLayer(CLayerPart* part);
  virtual void OnPartDied(CLayerPart* part);
  // A map key no property took; true when the game consumed it.
  virtual bool HandleCustomMapKey(CLayer* layer, const char* key, const char* value, CTextObjectFile& file);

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
  // The preload's (LayerGamePreload.cpp).
  CLoadingScreen m_loadingScreen;
  std::unique_ptr<CRules> m_rules;
  std::unique_ptr<CFrame> m_menuBackground;
};

// The running layer game; null when there is none (tools, most tests), and
// then the world code skips the game's hooks.
CLayerGame* GetLayerGame();
