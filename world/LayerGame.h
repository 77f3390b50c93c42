#pragma once
// The layer game: the game base between the application and the concrete
// game. It owns what a game played on map layers needs: the loaded layers
// (layer holder), the player characters (player list holder), the player
// view records, the network session, one control mapper per player, the view
// and zoom frames. It runs the per-step network exchange, the game clock and
// the layer updates, draws and exchanges the player views, and switches,
// saves and reads maps. Its parts, each in its own file: maps and saves
// (LayerGameMaps.cpp), views (LayerGameViews.cpp), network
// (LayerGameNetwork.cpp, LayerGameMessages.cpp), resources and preload
// (LayerGameResources.cpp, LayerGamePreload.cpp), rules (LayerGameRules.cpp)
// and the context its layers' parts see (CGameContext, LayerGameContext.cpp);
// the kernel's services reach it as the running game (CRunningGame).

#include "core/GameApplication.h"
#include "graphics/Frame.h"
#include "graphics/FrameSignature.h"
#include "graphics/Rect.h"
#include "kernel/GameContext.h"
#include "kernel/RunningGame.h"
#include "platform/KeyCodes.h"
#include "rules/Rules.h"
#include "world/GameRoleInterfaces.h"
#include "world/GameTuning.h"
#include "world/LayerHolder.h"
#include "world/LoadingScreen.h"
#include "world/PlayerListHolder.h"
#include "world/ScreenShotKey.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CControlMapper;
class CAIMessage;
class CGameScriptManager;
class CJWindow;
class CFrame;
class CFrameInterface;
class CLayer;
class CLayerPart;
class CNetMessage;
class CScreenFrame;
class COnScreenTextList;
class CNetPacket;
class CObjectPointerList;
class CPersistentObject;
class CPlayerViewTable;
class CRules;
class CTextObjectFile;
struct CPlayerViewRecord;
struct SFloatPair;
struct SIntPair;

class CLayerGame : public CGameApplication, public CGameContext, public CRunningGame
{
public:
  static constexpr float kMinimumStep = 1.0f / 90.0f;
  static constexpr float kMaximumStep = 1.0f / 30.0f;
  static constexpr float kMaximumFrameTime = 1.0f / 6.0f;
  static constexpr int kEscapeKey = KeyCharacter::Escape;
  static constexpr int kScreenShotKey = KeyCode::F10;

  // The application alone, without its start-up (tools and tests).
  CLayerGame();
  // The game's start-up: settings file "Tavrel", the start-up track
  // "Startup.wav" and the four intro movies, whose pictures the loading
  // pictures show while there is no movie player.
  explicit CLayerGame(CIntroPictures* loadingPictures);
  ~CLayerGame() override;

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

  // --- The game's operations. The game supplies them; the base answers
  // none, false or nothing, so that tools and tests run the base alone. ---
  virtual CLayerPart* GetPlayerCharacter(int index);
  virtual void ShowMainMenu() {}
  // The windows over play, handed to the game's (SetRoleInterfaces).
  virtual void ShowDeathWindow();
  virtual bool ShowEscapeMenu();
  virtual void OnPlayerCharacterCreated(CLayerPart* /*character*/, int /*index*/) {}
  virtual CControlMapper* CreateControlMapper(int index);
  virtual void SetActiveControlMapper(CControlMapper* /*mapper*/) {}
  CLiveState* GetSaveData() override { return nullptr; }
  // The game's points of interest (its minimap markers), per layer, handed
  // to the game's minimap (SetRoleInterfaces).
  void AddMinimapPoint(const SFloatPair& point, CLayer* layer) override;
  void RemoveMinimapPoint(const SFloatPair& point, CLayer* layer) override;
  // The game's settings (world/GameTuning.h), as its tuning answers them.
  std::uint32_t GetDeadBodiesCategoryMask() const override { return m_tuning->GetCategoryMasks().deadBodies; }
  std::uint32_t GetTeamMemberCategoryMask() const override { return m_tuning->GetCategoryMasks().teamMember; }
  std::uint32_t GetImmuneToPsycheDisplacementCategoryMask() const override
  {
    return m_tuning->GetCategoryMasks().psycheImmune;
  }
  std::uint32_t GetSelectableCategoryMask() const override { return m_tuning->GetCategoryMasks().selectable; }
  float GetMoveNoiseModifier(int moveState) const override { return m_tuning->GetMoveNoiseModifier(moveState); }
  float GetSurfaceMaxDistance(int surfaceType) const override { return m_tuning->GetSurfaceMaxDistance(surfaceType); }
  int GetDifficulty() override { return m_tuning->GetDifficulty(); }
  SWayPointTuning GetWayPointTuning() override { return m_tuning->GetWayPointTuning(); }
  // The game's tuning, which it keeps until it goes (it sets none again
  // before then); null gives back the layer game's own.
  void SetTuning(const CGameTuning* tuning) { m_tuning = tuning != nullptr ? tuning : &kDefaultTuning; }
  // The game's roles the layer game hands requests to, for as long as they
  // live; the game sets none again before they go.
  void SetRoleInterfaces(const SGameRoleInterfaces& roles) { m_roleInterfaces = roles; }

  // The dialog and scanner services of the scripted actions and processes.
  // Player -1 is every player; line -1 clears the dialog window.
  void SendDialogLine(int /*script*/, int /*line*/, int /*member*/, int /*portrait*/, int /*player*/) override {}
  void SendOmnivexTextToPlayer(const char* /*text*/, int /*player*/) override {}
  // The layer game keeps no selection; the game's own does
  // (SetRoleInterfaces).
  void SelectListForPlayer(const std::vector<CLayerPart*>& parts, int player) override;
  // A CMenuTextMessage into every player's host-to-player packet.
  void SendMenuText(const char* text, bool mode) override;
  // Selects a squad member for a player by the game's selection rules, as a
  // click with those keys would; a game without squads selects nothing.
  void SelectTeamMember(CLayerPart* member, bool add, bool shift, bool ctrl, bool doubleClick, int player) override;
  // The game's dialog window; null while the game has none (before its
  // in-game interface exists).
  CJWindow* GetDialogWindow() override { return nullptr; }
  // Makes the process the active one after ending the running one (skipped,
  // then finished). A game without processes finishes the new one at once.
  void SetActiveProcess(CGameScriptManager* process) override;
  // The command button a mouse button means under the control scheme.
  int MapMouseButton(int button) override { return button; }
  // Offers the message to every Active part of every layer (the actors'
  // pause around a camera tour).
  void SetFlaggedPartsValue(CAIMessage& message) override;

  // The game's hooks on its parts, called by the world code. Empty here; the
  // game overrides them (it records dead mission objects, for one).
  void OnPartAddedToLayer(CLayerPart* part) override;
  void OnPartRemovedFromLayer(CLayerPart* part) override;
  void OnPartDied(CLayerPart* part) override;
  // A map key no property took; true when the game consumed it.
  bool HandleCustomMapKey(CLayer* layer, const char* key, const char* value, CTextObjectFile& file) override;

  // --- Steps ---
  void Update(float seconds) override;
  void Render() override;
  void ResizeFrames() override;
  void FlushTerrainCaches() override;
  bool HandleGameKey(int key) override;
  float GetGameTime() override { return static_cast<float>(*GetClock()); }
  // Into the message list, which shows nothing in this build.
  void PrintMessage(const char* text) override;
  COnScreenTextList& GetMessageList() { return *m_messageList; }
  CNetSession* GetNetSession() override { return m_netSession.get(); }
  // The network and world step; the game calls it at the end of its own.
  virtual void UpdateGame(float seconds);
  virtual void UpdateLayers(float seconds);
  // Zoom keys of player i.
  virtual void ProcessPlayerInput(float seconds, int player);
  virtual void DrawPlayerViews(CFrameInterface* frame);
  virtual void DrawStatus(CFrameInterface* frame);
  // What DrawPlayerViews draws over the layers' own view into the frame,
  // appended to the signature of the frame in play: recorded into it, or
  // the signature made volatile when a drawing changes at every frame.
  virtual void WriteViewOverlaySignature(CFrameSignature& /*signature*/, CFrameInterface& /*frame*/) {}
  virtual bool UseGameCursor() { return IsPaused(); }
  // The whole picture is in the screen frame and not presented yet: the
  // place for a screenshot of everything the player sees.
  virtual void OnScreenComposed() {}
  virtual bool GetControlUpdateFlag() { return !IsPaused(); }
  double* GetClock() { return &m_clock; }
  double GetClockTime() const override { return m_clock; }
  // The application's pause, for the game's processes and parts.
  void PauseGame() override { Pause(); }
  void ResumeGame() override { Resume(); }

  // --- Network (LayerGameNetwork.cpp) ---
  // The session through which the view table receives; the preload makes a
  // loopback session (a lone host) until the real network exists.
  void CreateNetSession();
  // Takes the session over (tests join two loopback sessions).
  void SetNetSession(std::unique_ptr<CNetSession> session);
  virtual CPlayerViewTable* GetPlayerViewTable();
  // The table GetPlayerViewTable makes on first use; a game adds its own
  // per-player state by answering a table of its own.
  virtual std::unique_ptr<CPlayerViewTable> MakePlayerViewTable();
  // The message types on a new record's packets, in their fixed order.
  void RegisterNetMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost) override;
  virtual void MarkViewDirty(int player);
  virtual void SetPlayerReady(int player);
  bool AllPlayersReady();
  void ExchangeNetworkPackets();
  void PumpNetworkInput();
  // Every message of the packet for the player, then the packet is emptied.
  void DispatchAll(CNetPacket& packet, int player);
  void RefuseDamagedPacket(const CNetPacket& packet, int player);
  bool IsHost();
  bool IsNetworkClient();
  bool IsWritingOwnView() const { return m_hostWritingOwnView != 0; }
  float GetTimeWithoutView() const { return m_timeWithoutView; }
  void SetTimeWithoutView(float seconds) { m_timeWithoutView = seconds; }
  bool HasReceivedView() const { return m_viewReceived != 0; }
  // Only the message type.
  static void SendSimpleMessage(CNetMessage& message, CNetPacket& packet);
  static void SendIntMessage(CNetMessage& message, CNetPacket& packet, std::int32_t value);
  // The input flags into record 0's player-to-host packet, when they changed.
  void SendToPlayer0(std::int32_t flags);
  // The layer's flag and terrain reports to every other player.
  void SendPartFlags(CLayerPart* part) override;
  void SendTerrainRect(CLayerPart* part) override;
  // A sound of the game's sound list at a map point, to every player.
  void SendLayerSound(CLayer* layer, int soundIndex, const SFloatPair& point, int mode) override;
  // What a received layer sound and voice-over do (the index is an entry of
  // the sound bank and of the level sound bank): a layer sound plays where
  // the layer is audible, within hearing.
  virtual void PlayLayerSound(CLayer* layer, int soundIndex, const SFloatPair& point, int mode);
  virtual void PlayVoiceOver(int entry);

  // --- Views (LayerGameViews.cpp) ---
  CLayer* GetActiveLayer() override;
  CLayer* GetPlayerLayer(int player) override;
  // Mode 0 jumps, modes 1 and 2 scroll; player -1 is every player.
  void SetViewCenter(float x, float y, int mode, int player) override;
  void SetZoom(float zoom, int player);
  // Null is the whole view frame.
  void SetViewport(const CRect* rect);
  // Tells the window toolkit which screen area the composition paints over
  // every frame: the view frame's.
  void PublishGameView() const;
  const CRect& GetViewport() const { return m_viewport; }
  void ScreenToMap(CLayer* layer, const SIntPair& point, SIntPair& out, int player);
  void AttachViewFrame();
  // Clears the view where a map smaller than it draws nothing, so that what
  // was drawn there before (the pause indicator, a status text) goes.
  void ClearViewBeyondMap(CFrameInterface& target);
  CFrame* GetViewFrame() const { return m_viewFrame.get(); }
  // The frames Render drew; a frame that would show what the last one shows
  // is not drawn again.
  int GetDrawnFrameCount() const { return m_drawnFrameCount; }
  int GetViewWidth() const override;
  int GetViewHeight() const override;
  void AddMessageLine(const char* text, int displayMethod, float width) override;
  CNetPacket* GetPacketToPlayer(int player) override;
  CFrame* GetZoomFrame() const { return m_zoomFrame.get(); }
  // The easing of a mode-1 view centre toward its target at that distance.
  static float EaseFraction(float dx, float dy);

  // Runs the work with this game as the one GetLayerGame answers (the
  // message handlers and loaders reach their game through it).
  void RunAsCurrentGame(const std::function<void()>& work);

  // --- Layers and maps (LayerGameMaps.cpp) ---
  CLayerHolder& GetLayerHolder() { return m_layerHolder; }
  CPlayerListHolder& GetPlayerListHolder() { return m_playerList; }
  CLayerPart* GetFirstPlayerCharacter() override;
  int GetLayerIndex(CLayer* layer) const override { return m_layerHolder.IndexOf(layer); }
  CLayer* GetLayerAt(int index) override { return m_layerHolder.GetAt(index); }
  int GetLayerSlotCount() const override { return m_layerHolder.GetCount(); }
  void AddLayer(CLayer* layer);
  CLayer* FindLayerByFileName(const char* name) override;
  CLayerPart* FindPartByName(const char* name);
  void MovePartToLayer(CLayerPart* part, CLayer* layer) override;
  virtual void MakeMapPath(const char* name, CLayer* layer, std::string& out);
  void GetActiveMapPath(std::string& out);
  bool MapFileExists(const char* name) override;
  CLayer* LoadLayer(const char* name, CLayer* hint);
  CLayer* LoadLayerForAllPlayers(const char* name, CLayer* hint);
  void SetPlayerLayer(CLayer* layer, int player) override;
  virtual bool LoadMap(CLayer* layer, const char* path, const char* name);
  virtual bool LoadLayerFromStream(CLayer* layer, CTextObjectFile& file, bool absolute);
  void PreloadMap(CLayer* layer);
  virtual void TakePlayerCharactersFromLayer(CLayer* layer, std::vector<CLayerPart*>& out);
  virtual void AddCharactersToLayer(CLayer* layer, const std::vector<CLayerPart*>& characters, bool tell);
  virtual bool SaveLayerWithoutCharacters(CLayer* layer, const char* path, std::uint32_t flags);
  // The layer holder, then the player list holder, in the file's form.
  virtual bool WriteSaveGame(CTextObjectFile& file, bool binary);
  // False when a layer or the player list could not be read.
  virtual bool ReadSaveGame(CTextObjectFile& file, bool binary);
  // The first damage the last ReadSaveGame met, as its error said it; empty
  // when it met none.
  const std::string& GetSaveReadFailure() const { return m_saveReadFailure; }
  // The game's own state that follows the player list, read within the same
  // reference pass (its references to parts resolve); nothing here.
  virtual bool ReadSaveGameState(CTextObjectFile& /*file*/, bool /*binary*/) { return true; }
  virtual bool StartNewGame(int count, const char* mapName, const char* spawnName, const SFloatPair* offset);
  virtual void ActivateGameMode();
  virtual void ClearWorld(bool unloadModels);
  virtual void PreparePartAfterLoad(CLayer* layer, CLayerPart* part);
  virtual void PreloadPlayers(CLayer* layer, int count, const char* spawnName, const SFloatPair* offset);
  void RemovePartFromLayer(CLayerPart* part, CLayer* layer) override;
  void AddPartToLayer(CLayerPart* part, CLayer* layer) override;
  void DeleteAllLayers();
  void DeletePlayerCharacters();
  bool IsGameStarted() const { return m_gameStarted != 0; }
  bool IsInPlay() const { return m_inPlay != 0; }
  // Hides the playfield (neither drawn nor played) or shows it again; only a
  // game with maps is ever in play.
  void SetInPlay(bool inPlay) { m_inPlay = inPlay && m_layerHolder.GetCount() > 0 ? 1 : 0; }
  // Set by the restart-map behaviour; the next Update asks for the death window.
  void RequestRestartMap() override { m_restartMapRequest = 1; }
  bool IsRestartMapRequested() const { return m_restartMapRequest != 0; }

  // --- Placing characters ---
  void PlacePartAtSpawn(CLayerPart* part, CLayer* layer, CLayerPart* spawn, const SFloatPair* offset);
  void PlaceAtSpawnPoint(CLayerPart* part, CLayer* layer, const char* spawnName, const SFloatPair* offset);
  void PlaceAtDefaultSpawn(CLayerPart* part, CLayer* layer);
  // PlaceAtSpawnPoint in the part's own layer.
  void PlaceAtSpawnPointOnPartLayer(CLayerPart* part, const char* spawnName, const SFloatPair* offset) override;
  void PlaceAtTeamSpawnPoint(CLayerPart* character, CLayer* layer, const char* spawnName, const SFloatPair* offset);

  // --- Control mappers ---
  CControlMapper* GetControlMapper(int index) override;
  // The mappers made so far, in player order.
  std::vector<CControlMapper*> GetControlMappers() const
  {
    std::vector<CControlMapper*> mappers;
    for (const auto& mapper : m_controlMappers) {
      if (mapper) {
        mappers.push_back(mapper.get());
      }
    }
    return mappers;
  }
  virtual void ShowControlsScreen() {}
  // A temporary entity of the model at the part (its position, and its height
  // when it is an entity), as CreateTemporaryEntity makes it; none without a
  // part or when nothing was spawned.
  CLayerPart* SpawnModelAtPart(CLayer* layer, int model, CLayerPart* part, CLayerPart* creator, bool withSound,
                               float facing) override;
  // A short-lived animated entity of the model on the layer: it neither
  // collides nor counts as stationary, plays "Idle" once and then deletes
  // itself (at once when the model has no "Idle"); with the sound, the
  // model's activate sound plays at it. None without a layer, or when the
  // layer refuses the part.
  CLayerPart* CreateTemporaryEntity(CLayer* layer, int model, float x, float y, int height, bool withSound,
                                    float facing, CLayerPart* creator) override;
  // CreateTemporaryEntity at the point, made by nobody.
  CLayerPart* SpawnModelAt(CLayer* layer, int model, const SFloatPair& point, int height, bool withSound,
                           float facing) override;

  // The category bits of "Player" and "Enemy" (1 << their index in the
  // category list). Characters never block a line of sight. Taken from the
  // list when the game loads its rules; 0 until then.
  std::uint32_t GetPlayerCategoryMask() const override { return m_playerCategoryMask; }
  std::uint32_t GetEnemyCategoryMask() const override { return m_enemyCategoryMask; }
  void SetCharacterCategoryMasks(std::uint32_t player, std::uint32_t enemy)
  {
    m_playerCategoryMask = player;
    m_enemyCategoryMask = enemy;
  }

protected:
  // Frees the window tree and the windows closed but not yet freed: they show
  // the game's state (the key configuration screen its control mapper), so
  // the game's destructors call it before that state goes.
  void DeleteWindows();
  // Rules that come from elsewhere than the preload's "Rules.txt" (a game
  // built without the start-up) replace the ones held.
  void AdoptRules(std::unique_ptr<CRules> rules) { m_rules = std::move(rules); }
  // The rules' fields the layer game reads (LayerGameRules.cpp).
  std::string GetRulesFirstMapName() const;
  std::string GetRulesFirstMapSpawnPoint() const;
  // A model-table index; -1 without rules.
  int GetRulesDefaultPlayerModel() const;
  float GetRulesCameraBoundWidth() const;
  float GetRulesCameraBoundHeight() const;

private:
  void Construct();
  void CreateFrames(int width, int height, int depth);
  void GiveFramesThePalette();
  void RecreateZoomFrame();
  float GetPlayerZoom(int player);
  void SetViewCenterOf(int player, float x, float y, int mode);
  void DrawHostViews(CFrameInterface* frame);
  void DrawClientView();
  void WriteScreenShot();
  void DrawViewOverlays();
  // Whether this frame would show exactly what the last drawn one shows,
  // told by its signature: in play a lone host's own view (the view, its
  // items and overlays, the interface and the cursor as recorded), out of
  // play the menus (the status, the interface and the cursor) while no other
  // player waits for packets; any other frame is drawn.
  bool IsFrameUnchanged();
  void WriteFrameSignature(CFrameSignature& signature);
  void WriteMenuFrameSignature(CFrameSignature& signature);
  void WriteScreenSignature(CFrameSignature& signature, const CFrameInterface& target, const CScreenFrame& screen);
  void ComposeScreen();
  void DrawGameCursor(CFrameInterface* target);
  void UpdateListener();
  void WriteReadyMessages(bool withReply);
  void DeleteReplacedPolygons();

  std::unique_ptr<COnScreenTextList> m_messageList;
  std::vector<std::unique_ptr<CControlMapper>> m_controlMappers;
  CPlayerListHolder m_playerList;
  std::uint8_t m_restartMapRequest = 0;
  std::uint8_t m_hostWritingOwnView = 0;
  std::unique_ptr<CNetSession> m_netSession;
  std::unique_ptr<CFrame> m_zoomFrame;
  std::unique_ptr<CFrame> m_viewFrame;
  // The last frame's signature: what the screen and the view frame hold.
  CFrameSignature m_frameSignature;
  CScreenShotKey m_screenShotKey{kScreenShotKey};
  int m_drawnFrameCount = 0;
  CLayerHolder m_layerHolder;
  CRect m_viewport;
  float m_timeWithoutView = 0.0f;
  std::uint8_t m_viewReceived = 0;
  std::uint8_t m_showPolygons = 0;
  std::uint8_t m_showGrid = 0;
  std::uint8_t m_gameStarted = 0;
  std::uint8_t m_inPlay = 0;
  std::string m_saveReadFailure;
  std::uint8_t m_restartRequest = 0;
  std::vector<CLayerPart*> m_temporaryParts;
  // Polygons replaced by way-point polygons while a map was prepared; they
  // are deleted once the preparation pass no longer walks them.
  std::vector<CLayerPart*> m_replacedPolygons;
  std::unique_ptr<CPlayerViewTable> m_viewTable;
  double m_clock = 0.0;

  std::uint32_t m_playerCategoryMask = 0;
  std::uint32_t m_enemyCategoryMask = 0;
  static inline const CGameTuning kDefaultTuning{};
  const CGameTuning* m_tuning = &kDefaultTuning;
  SGameRoleInterfaces m_roleInterfaces;
  // The preload's (LayerGamePreload.cpp).
  CLoadingScreen m_loadingScreen;
  std::unique_ptr<CRules> m_rules;
  std::unique_ptr<CFrame> m_menuBackground;
};

// The running layer game; null when there is none (tools, most tests), and
// then the world code skips the game's hooks.
CLayerGame* GetLayerGame();
