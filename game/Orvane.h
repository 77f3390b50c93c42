#pragma once
// The one game object: the layer game and the wiring of its roles, each a
// class of its own that it owns in its subfolder of game/:
// - flow/: COrvanePreload, COrvaneGameFlow (also the side the main menu, the
//   mission screens and the start netgame screen reach), COrvaneRequests,
//   COrvaneUpdateStep, COrvaneRelocations, COrvaneMission,
//   COrvaneProcessRunner, and COrvaneTuning, the settings the layer game
//   answers its parts with (way points, category masks, footstep noise,
//   difficulty), which registers itself with the layer game instead of the
//   game overriding each of them;
// - input/: COrvanePlayerInput, COrvaneItemUse, COrvaneKeyActions,
//   COrvaneMouse, COrvaneScrolling;
// - interface/: COrvaneBars (the windows over play, the chat windows and
//   the in-game bars' commands), COrvaneDialogLines (the dialog window, its
//   lines and the scanner text sent to the players), COrvaneInfoItem (the
//   info bar's item and commands), COrvaneButtonBox, COrvaneInGameMenus,
//   COrvaneOptions, COrvaneMinimap, COrvaneInterfaceWindows;
// - pause/: COrvanePause (also the control lock), COrvaneOverlays;
// - players/: COrvanePlayers, COrvaneSquad (the squad on the map: the
//   pending team made, placed, entered and replaced); saves/:
//   COrvaneSaveGames;
// - messages/: COrvaneNetMessages.
// The roles that answer the front end's hooks are registered with
// CGameHooks (frontend/hooks/GameHooks.h) while the game lives. Game code
// calls a role through its getter (GetSquad(), GetRequests(), ...); COrvane
// keeps a hand-on only where it overrides a virtual of the layer game, or
// where tests replace the step it runs (RestartMission, RestartMap,
// ApplyRelocations, AdvanceGameFlow, ...). The game's live state (team,
// selection, orders, objectives) is COrvaneSaveData (missions/), which it
// owns.
//
// A mouse click, traced to the member who moves: the shell files the press
// in the mouse state (core/ApplicationShell.cpp FeedInputState); the screen
// window routes it (CJScreenWindow::Update), and a press no window takes
// reaches COrvaneScreenWindow::MouseDown, which writes a CMouseButtonMessage
// with the command button of the control scheme into record 0's
// player-to-host packet (COrvaneMouse::SendMouseDown); on the host the
// packet is dispatched in the step's exchange (ExchangeNetworkPackets), and
// the player commands' handler files the press in the player's click
// tracker (PressButton, messages/OrvaneCommandMessages.cpp). The same step's
// UpdateGame calls ProcessPlayerInput, which hands the player's step to
// COrvanePlayerInput::ProcessPlayerInput -> ProcessOrderInput
// (input/OrvaneOrderInput.cpp) -> ProcessSelectionInput
// (input/OrvaneDragSelection.cpp), which reads command button 1's click as
// COrvanePlayers::IssueClickOrder (players/OrvanePlayers.cpp): on the ground
// every selected member takes the point as its target and
// COrvaneOrders::MoveSelectionTo -> MoveSelectedTo
// (missions/OrvaneOrders.cpp) queues a CPlayerMoveToPos behaviour on
// the member's CPlayerAI; the member walks it in the layers' updates.
//
// A quick save: F11 reaches the typed-character queue as KeyCharacter::F11
// (MapCharacterToKey, core/ApplicationShell.cpp); the screen window hands a
// key no window takes to HandleGameKey, which hands it to
// COrvaneKeyActions::HandleGameKey (input/OrvaneGameKeys.cpp); that refuses it
// in a network game (COrvaneSaveGames::RefuseSaveKey) and otherwise runs
// COrvaneSaveGames::RunSaveKey -> QuickSave -> SaveGameFile -> WriteSaveFiles
// (saves/OrvaneSaveGames.cpp): WriteSaveGame
// (flow/OrvaneGameScript.cpp) writes the layers (CLayerGame::WriteSaveGame,
// world/LayerGameMaps.cpp) and then the live state as a text object file,
// which is compressed beside its description and thumbnail; both files are
// complete before either replaces the old one.

#include "frontend/hooks/EndGameMenuRecord.h"
#include "frontend/lists/ObjectivesList.h"
#include "game/flow/GameFlowScreens.h"
#include "game/flow/OrvaneGameFlow.h"
#include "game/flow/OrvaneMission.h"
#include "game/flow/OrvanePreload.h"
#include "game/flow/OrvaneProcessRunner.h"
#include "game/flow/OrvaneRelocations.h"
#include "game/flow/OrvaneRequests.h"
#include "game/flow/OrvaneTuning.h"
#include "game/flow/OrvaneUpdateStep.h"
#include "game/input/OrvaneItemUse.h"
#include "game/input/OrvaneKeyActions.h"
#include "game/input/OrvaneMouse.h"
#include "game/input/OrvanePlayerInput.h"
#include "game/input/OrvaneScrolling.h"
#include "game/interface/OrvaneBars.h"
#include "game/interface/OrvaneButtonBox.h"
#include "game/interface/OrvaneDialogLines.h"
#include "game/interface/OrvaneInGameMenus.h"
#include "game/interface/OrvaneInfoItem.h"
#include "game/interface/OrvaneInterfaceWindows.h"
#include "game/interface/OrvaneMinimap.h"
#include "game/interface/OrvaneOptions.h"
#include "game/messages/OrvaneNetMessages.h"
#include "game/messages/OrvaneReportSender.h"
#include "game/pause/OrvaneOverlays.h"
#include "game/pause/OrvanePause.h"
#include "game/players/OrvanePlayers.h"
#include "game/players/OrvaneSquad.h"
#include "game/saves/OrvaneSaveGames.h"
#include "graphics/Color.h"
#include "platform/KeyCodes.h"
#include "world/LayerGame.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAIMessage;
class CAnimatedMenuInfo;
class CGameScriptManager;
class CInventoryItem;
class CGamePlayerTable;
struct CGamePlayerRecord;
class COrvaneSaveData;
class COrvaneWeaponInventoryItem;
class CPulvarShot;
class CPositionedAction;
class CAction;
class COrvaneInventoryItem;
class CInventoryItem;
class CProcess;
struct CRect;
class CSequence;

// How the game's weapon-fire action draws its beam: the line's colours and
// the height above the ground it is lifted by. A look without colours keeps
// the beam's own (a default colour has no channels set, so passing one on
// would draw whatever the memory held).
struct SShotLook {
  std::optional<CColor> outsideColor;
  std::optional<CColor> middleColor;
  float height = 0.0f;
};

class COrvane : public CLayerGame
{
public:
  // The game object without the start-up (tests).
  COrvane();
  explicit COrvane(CIntroPictures* loadingPictures);
  ~COrvane() override;

  // The start-up preload (flow/OrvanePreload.cpp): fonts, loading screen,
  // missions, character lists, movies, interface graphics, the live state,
  // the character tables, the layer game's preload, game cursors, minimap
  // frames, the character definitions, the vision cursor, a new game's
  // state, the pause indicator, the category masks, the default cursor and
  // the difficulty, in that order.
  void Preload(CLoadingPictures* loadingPictures) override;
  // The preload's steps and what they loaded (COrvanePreload, flow/OrvanePreload.h).
  COrvanePreload& GetPreload() { return m_preload; }
  const COrvanePreload& GetPreload() const { return m_preload; }
  // The preload's fresh live state, which reports to the players' screens
  // through the game.
  void RenewLiveState();
  // The preload's cursor, shown on the playfield until another is chosen.
  void SetDefaultCursor(CSequence* cursor) { m_currentCursor = cursor; }
  // The game draws its menus itself: no background picture.
  std::unique_ptr<CFrame> LoadMenuBackground() override { return nullptr; }
  // The cursor sequence shown on the playfield.
  CSequence* GetCursor() const { return m_currentCursor; }
  // The layer game's message types, then the game's: host-to-player 12 to
  // 16 are the squad member, warp effect, overlay effect, model render
  // effect and view area create messages, then the game's own.
  void RegisterNetMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost) override;
  // The host's step of one player's input: the layer game's, then the
  // player input's (COrvanePlayerInput, input/OrvanePlayerInput.h).
  void ProcessPlayerInput(float seconds, int player) override;
  COrvanePlayerInput& GetPlayerInput() { return m_playerInput; }
  // Leaving play (flow/OrvaneGameMode.cpp): first the view-refresh message
  // (false) into record 0's packet to the host, then the default cursor,
  // the item-state object and every interface window, the scroll regions,
  // the pending new game and client restart, the live state's mission
  // state, the layer game's world, and the minimap points and markers.
  void ClearWorld(bool unloadModels) override;
  // Every part that dies is told to the live game state, whose objectives
  // and mission statistics follow deaths.
  void OnPartDied(CLayerPart* part) override;
  // The live game state (COrvaneSaveData).
  CLiveState* GetSaveData() override;
  COrvaneSaveData& GetOrvaneSaveData() { return *m_saveData; }

  // The energy weapon's beam from the shooter's muzzle along the unit
  // direction: it lasts the weapon's "Weapon/Shot Duration" and reaches as
  // far as its range (without a range, as far as it grows in that time),
  // carries a shot AI and its flashes, and is added to the layer. None
  // without a layer.
  CPulvarShot* FireWeaponShot(CLayer* layer, CLayerPart* shooter, COrvaneWeaponInventoryItem* weapon,
                              const SFloatPair& origin, const SFloatPair& direction, const SShotLook& look);
  // The weapon action's beam (input/OrvaneWeaponFire.cpp): from the action's point
  // at the user toward the target point (raised by the action's height when
  // the user has no current target; along the user's facing when the user
  // stands ahead of the muzzle), in the energy action's colours, reaching as
  // far as the weapon's strike radius, with the weapon's shot sound. 1 when
  // a shot sound played, 0 otherwise (also when nothing was fired).
  int FireWeaponShot(CLayerPart* user, COrvaneWeaponInventoryItem* weapon, const SFloatPair& target,
                     CPositionedAction* action);

  // The pauses and the control lock (COrvanePause, pause/OrvanePause.h).
  COrvanePause& GetPause() { return m_pause; }
  // The control mappers read no bindings while paused or locked.
  bool GetControlUpdateFlag() override;
  // The game draws its own cursor in play too (the layer game's default
  // draws it only while paused).
  bool UseGameCursor() override { return true; }

  // --- The in-game interface and the dialog lines ---
  // The in-game interface, in the log section "Activate Game Mode"
  // (flow/OrvaneGameMode.cpp): the minimap markers and the item-state object go;
  // the bars open the windows over play anew (COrvaneBars::OpenGameWindows);
  // the scroll regions and the layer game's activation follow; drawing
  // waits for the next step; hover label, displayed mission time and the
  // host's pause are reset.
  void ActivateGameMode() override;
  // The dialog window and lines (COrvaneDialogLines, interface/OrvaneDialogLines.h).
  COrvaneDialogLines& GetDialogLines() { return m_dialogLines; }
  // The game context's dialog window, lines and scanner text, handed on to
  // the dialog lines.
  CJWindow* GetDialogWindow() override;
  void SendDialogLine(int script, int line, int member, int portrait, int player) override
  {
    m_dialogLines.SendDialogLine(script, line, member, portrait, player);
  }
  void SendOmnivexTextToPlayer(const char* text, int player) override { m_dialogLines.SendScannerText(text, player); }
  // --- Options (COrvaneOptions, interface/OrvaneOptions.h) ---
  COrvaneOptions& GetOptions() { return m_options; }
  const COrvaneOptions& GetOptions() const { return m_options; }

  // --- Requests served at the start of a step (COrvaneRequests, flow/OrvaneRequests.h) ---
  COrvaneRequests& GetRequests() { return m_requests; }
  void RequestGameFlow(CJWindow* window, int code) { m_requests.RequestGameFlow(window, code); }
  // The layer game's map start; the players' maps it sets are theirs
  // already (no switch-map messages while it runs).
  bool StartNewGame(int count, const char* mapName, const char* spawnName, const SFloatPair* offset) override;
  // The operations the requests start (COrvaneRequests), replaced by tests.
  virtual void RestartMission() { m_requests.RestartMission(); }
  virtual void RestartMap() { m_requests.RestartMap(); }
  virtual bool IsEscapeMenuOpen() const;

  // --- The update step (flow/OrvaneUpdate.cpp) ---
  // One step of the game: a pending request, the controls while paused, the
  // relocations, the status text, the chat relay and the received lines,
  // then the layer game. The 3-D sound changes made during the step reach
  // the output together, in one commit at its end.
  void Update(float seconds) override;
  // Inside the layer game's update, while a map is played: the team bar, the
  // pause pulse; on the host the quit to the menu or the live state, the
  // mission time, the controls and the minimap; on a client the leave
  // request or the live state and the controls. Then the layer game's step,
  // unless a quit or a leave ended it.
  void UpdateGame(float seconds) override;
  bool IsPlayingInGame() const;
  // The game's share of the step (COrvaneUpdateStep, flow/OrvaneUpdateStep.h).
  COrvaneUpdateStep& GetUpdateStep() { return m_updateStep; }
  // The parts of the step other subsystems fill.
  // One step of the team bar's records.
  virtual void UpdateClientTeamInfos(float seconds);
  // The local player's key actions, then the bars' commands (COrvaneKeyActions).
  virtual void UpdateControls(float seconds);

  // --- Key actions and game keys (COrvaneKeyActions, input/OrvaneKeyActions.h) ---
  COrvaneKeyActions& GetKeyActions() { return m_keyActions; }
  CControlMapper* CreateControlMapper(int /*index*/) override { return m_keyActions.DefineKeyActions(); }
  // The game keeps one mapper, answered for every player index.
  CControlMapper* GetControlMapper(int index) override;
  // The key actions' typed keys, else the layer game's.
  bool HandleGameKey(int key) override;
  // The controls dialog over player 0's mapper, centred.
  void ShowControlsScreen() override;
  // --- Status text and overlays (COrvaneOverlays, pause/OrvaneOverlays.h) ---
  COrvaneOverlays& GetOverlays() { return m_overlays; }
  // The layer game's drawing (without it only the screen-shot key's check),
  // then F8 with no modifier saves the frame the game draws into.
  void Render() override;
  void OnScreenComposed() override;
  // The layer game's status, then the overlays' (pause indicator, status text).
  void DrawStatus(CFrameInterface* frame) override;
  void WriteViewOverlaySignature(CFrameSignature& signature, CFrameInterface& frame) override;

  // --- Scrolling (COrvaneScrolling, input/OrvaneScrolling.h) and cursors ---
  COrvaneScrolling& GetScrolling() { return m_scrolling; }
  // The frames, then the scroll regions for the new screen size.
  void ResizeFrames() override;
  // The receiving side of the cursor message: -1 is the toolkit's pointer,
  // any other index a game cursor (entry 0 beyond the table); the hover
  // label becomes the translated name.
  void SetCursorByIndex(int index, const char* name);
  const char* GetHoverLabel() const { return m_hoverLabel.c_str(); }

  // --- The playfield's mouse, sent to the host as record 0's (COrvaneMouse, input/OrvaneMouse.h) ---
  COrvaneMouse& GetMouse() { return m_mouse; }
  // The playfield root window (COrvaneScreenWindow), which hands the game the
  // mouse events no interface window takes.
  CApplicationRootWindow* CreateRootWindow(CFrameInterface* interfaceFrame, CFont* font) override;
  // The command button a toolkit button (0 left, 1 right, 2 middle) means
  // under the "Control Scheme" option: 1 keeps left and right, 0 (the
  // default) swaps them, the middle stays 2; any other scheme gives 0.
  int MapMouseButton(int button) override;

  // The active process (COrvaneProcessRunner, flow/OrvaneProcessRunner.h),
  // held by the live game state; null when none runs.
  COrvaneProcessRunner& GetProcessRunner() { return m_processRunner; }
  void SetActiveProcess(CGameScriptManager* process) override { m_processRunner.SetActive(process); }
  // --- Pause (the rest of the pauses: COrvanePause) ---
  // Raise and lower the pause count (also for every open menu window), then
  // tell every player whether the game is paused now.
  void Pause() override;
  void Resume() override;
  std::unique_ptr<CPlayerViewTable> MakePlayerViewTable() override;

  // --- Minimap (COrvaneMinimap, interface/OrvaneMinimap.h) ---
  COrvaneMinimap& GetMinimap() { return m_minimap; }
  const COrvaneMinimap& GetMinimap() const { return m_minimap; }
  // The map scripts' points of interest, handed on to the minimap.
  void AddMinimapPoint(const SFloatPair& point, CLayer* layer) override { m_minimap.AddPointOfInterest(point, layer); }
  void RemoveMinimapPoint(const SFloatPair& point, CLayer* layer) override
  {
    m_minimap.RemovePointOfInterest(point, layer);
  }
  // --- Interface windows (COrvaneInterfaceWindows, interface/OrvaneInterfaceWindows.h) ---
  COrvaneInterfaceWindows& GetInterfaceWindows() { return m_interfaceWindows; }
  // The first screen entry whose "Menu Name" is the id, from the game's
  // custom rules; null when none. Every look-up of the interface windows
  // comes here, so a game with entries of its own (tests) replaces it.
  virtual CAnimatedMenuInfo* FindInterfaceEntry(int menuId) const;

  // --- The game's settings for its parts (COrvaneTuning, flow/OrvaneTuning.h) ---
  // Way points, category masks, footstep noise and difficulty, registered
  // with the layer game.
  COrvaneTuning& GetTuning() { return m_tuning; }
  // A network game with another machine is running.
  bool IsNetworkGameRunning();
  // The views, then over player 0's map the overlays' (the live state's
  // noise display, the selection box, the hover label and the network texts).
  void DrawPlayerViews(CFrameInterface* frame) override;

  // --- Processes (flow/OrvaneProcesses.cpp) ---
  // The layer game's preparation, then: a part offering both "Use" and "Item
  // Use" hints at the item the second needs ("Hint Item In Inventory" of
  // "Use" := the "Item Use" process's selected item, else its inventory item;
  // when it needs neither, the hint stays).
  void PreparePartAfterLoad(CLayer* layer, CLayerPart* part) override;

  // --- The players (COrvanePlayers, players/OrvanePlayers.h) ---
  COrvanePlayers& GetPlayers() { return m_players; }
  // The layer game's selection calls, handed on to the players.
  void SelectTeamMember(CLayerPart* member, bool add, bool shift, bool ctrl, bool doubleClick, int player) override
  {
    m_players.SelectTeamMember(member, add, shift, ctrl, doubleClick, player);
  }
  void SelectListForPlayer(const std::vector<CLayerPart*>& parts, int player) override
  {
    m_players.SelectListForPlayer(parts, player);
  }
  // The player's item choice and item use (COrvaneItemUse, input/OrvaneItemUse.h).
  COrvaneItemUse& GetItemUse() { return m_itemUse; }

  // --- Game flow (COrvaneGameFlow, flow/OrvaneGameFlow.h) ---
  COrvaneGameFlow& GetGameFlow() { return m_gameFlow; }
  // The flow's steps go through these, which tests replace.
  virtual void AdvanceGameFlow(CJWindow* window, int code) { m_gameFlow.Advance(window, code); }
  virtual void BeginNewGame(const char* mapName, const char* spawnName) { m_gameFlow.BeginNewGame(mapName, spawnName); }
  void SetupNewGame() { m_gameFlow.SetupNewGame(); }
  // The main menu without the credits: the start-up's last step and the
  // quit to the menu open it.
  void ShowMainMenu() override;
  // The main menu opened in front of the root window (none without one);
  // with the flag the credits open once it has faded in.
  void OpenMainMenu(bool showCredits);
  // Set by SetupNewGame: a campaign or network game is under way.
  bool IsPlaying() const { return m_playing; }

  // --- The squad on the map (COrvaneSquad, players/OrvaneSquad.h) ---
  COrvaneSquad& GetSquad() { return m_squad; }
  // The pending team made, placed and entered on the map
  // (COrvaneSquad::EnterPendingTeam); a map started without a team (tools,
  // the first map of the engine's own start) keeps the layer game's player
  // characters.
  void PreloadPlayers(CLayer* layer, int count, const char* spawnName, const SFloatPair* offset) override;
  // The layer game's filing plus the squad's side (selection markers and the
  // update monitor).
  void AddPartToLayer(CLayerPart* part, CLayer* layer) override;
  void RemovePartFromLayer(CLayerPart* part, CLayer* layer) override;

  // --- Relocation (COrvaneRelocations, flow/OrvaneRelocations.h) ---
  COrvaneRelocations& GetRelocations() { return m_relocations; }
  // Run by the update step; tests replace it.
  virtual void ApplyRelocations() { m_relocations.Apply(); }
  // Nothing but the layer game's own step while a new game is pending; a
  // remote player loses its ready flag and is sent the switch-map message
  // at once; the minimap points go again (flow/OrvanePlayerLayer.cpp).
  void SetPlayerLayer(CLayer* layer, int player) override;

  // --- The in-game bars (COrvaneBars, interface/OrvaneBars.h) ---
  COrvaneBars& GetBars() { return m_bars; }

  // --- Mission (COrvaneMission, flow/OrvaneMission.h) ---
  COrvaneMission& GetMission() { return m_mission; }

  // --- Game-script processes (flow/OrvaneGameScript.cpp) ---
  // The layer game's part, then the live state.
  bool WriteSaveGame(CTextObjectFile& file, bool binary) override;
  bool ReadSaveGame(CTextObjectFile& file, bool binary) override;
  bool ReadSaveGameState(CTextObjectFile& file, bool binary) override;

  // --- Saved games (COrvaneSaveGames, saves/OrvaneSaveGames.h) ---
  COrvaneSaveGames& GetSaveGames() { return m_saveGames; }
  // Sets the flag of SetupNewGame: a save restarting its mission goes on
  // with the game under way.
  void MarkPlaying() { m_playing = true; }
  // --- The in-game menu windows' side (COrvaneInGameMenus, interface/OrvaneInGameMenus.h) ---
  COrvaneInGameMenus& GetInGameMenus() { return m_inGameMenus; }
  // The layer game's windows over play (its Esc key, its player's death),
  // handed on to the in-game menus.
  bool ShowEscapeMenu() override { return m_inGameMenus.ShowEscapeMenu(); }
  void ShowDeathWindow() override { m_inGameMenus.ShowDeathWindow(); }
  // --- The button box's side (COrvaneButtonBox, interface/OrvaneButtonBox.h) ---
  COrvaneButtonBox& GetButtonBoxSide() { return m_buttonBoxSide; }
  // --- Network messages (COrvaneNetMessages, messages/OrvaneNetMessages.h) ---
  // The report state, the text lines, the chat relay and the team reports.
  COrvaneNetMessages& GetNetMessages() { return m_netMessages; }

  // --- The info item and the scanner text (COrvaneInfoItem, interface/OrvaneInfoItem.h) ---
  COrvaneInfoItem& GetInfoItemSide() { return m_infoItem; }

private:
  // Sets every hook through which the lower folders reach the game (its music,
  // typed words and the frontend's interfaces); the hooks still reaching it
  // are cleared when it goes.
  void InstallHooks();
  void RemoveHooks();

  // The settings the layer game answers its parts with, registered for as
  // long as any other member lives.
  COrvaneTuning m_tuning{*this};

  // What the live state tells the players' screens; made before the live
  // state and gone after it, so the state never reports to a sender that
  // has gone.
  COrvaneReportSender m_reportSender{*this};

  std::unique_ptr<COrvaneSaveData> m_saveData;
  bool m_playing = false;
  bool m_startingMap = false;
  CSequence* m_currentCursor = nullptr;
  std::string m_hoverLabel;
  COrvaneOverlays m_overlays{*this};
  COrvanePause m_pause{*this};
  COrvaneSaveGames m_saveGames{*this};
  COrvaneItemUse m_itemUse{*this};
  COrvaneScrolling m_scrolling{*this};
  COrvaneMouse m_mouse{*this};
  COrvanePlayerInput m_playerInput{*this};
  COrvaneKeyActions m_keyActions{*this};
  COrvaneMinimap m_minimap{*this};
  COrvaneInterfaceWindows m_interfaceWindows{*this};
  COrvaneOptions m_options{*this};
  COrvaneInGameMenus m_inGameMenus{*this};
  COrvaneButtonBox m_buttonBoxSide{*this};
  COrvaneInfoItem m_infoItem{*this};
  COrvaneDialogLines m_dialogLines{*this};
  COrvaneBars m_bars{*this};
  COrvanePlayers m_players{*this};
  COrvaneSquad m_squad{*this};
  COrvaneNetMessages m_netMessages{*this};
  COrvanePreload m_preload{*this};
  COrvaneGameFlow m_gameFlow{*this};
  COrvaneRequests m_requests{*this};
  COrvaneRelocations m_relocations{*this};
  COrvaneProcessRunner m_processRunner{*this};
  COrvaneMission m_mission{*this};
  COrvaneUpdateStep m_updateStep{*this};
};

// The game object; null before LoadGameData and after the game ended.
COrvane* GetOrvane();
