#pragma once
// The one game object: the layer game and the wiring of its roles. Each
// role is a class of its own in its subfolder of game/; COrvaneRoles
// (game/OrvaneRoles.h) holds them all, makes them in one place in a fixed
// order, and COrvane hands it out once: game code reaches a role as
// game.GetRoles().GetSquad(). Which role does what:
// - flow/: COrvaneTuning (the settings the layer game answers its parts
//   with: way points, category masks, footstep noise, difficulty),
//   COrvanePreload (the start-up), COrvaneGameFlow (menu to mission and
//   back; also the side the main menu, the mission screens and the start
//   netgame screen reach), COrvaneRequests (what a step starts with),
//   COrvaneRelocations, COrvaneProcessRunner (the active game script),
//   COrvaneMission, COrvaneUpdateStep (the game's share of a step);
// - input/: COrvanePlayerInput (a player's step of selection and orders),
//   COrvaneItemUse, COrvaneKeyActions, COrvaneMouse, COrvaneScrolling;
// - interface/: COrvaneBars (the windows over play, the chat windows and
//   the in-game bars' commands), COrvaneDialogLines (the dialog window, its
//   lines and the scanner text sent to the players), COrvaneInfoItem (the
//   info bar's item and commands), COrvaneButtonBox, COrvaneInGameMenus
//   (the escape menu, the death window, the map chooser), COrvaneOptions,
//   COrvaneMinimap, COrvaneInterfaceWindows;
// - pause/: COrvanePause (also the control lock), COrvaneOverlays (what is
//   drawn over play);
// - players/: COrvanePlayers (the players' records and selections),
//   COrvaneSquad (the squad on the map: the pending team made, placed,
//   entered and replaced); saves/: COrvaneSaveGames;
// - messages/: COrvaneNetMessages (the report state, the text lines, the
//   chat relay and the team reports).
// The wiring: the roles that answer the front end's hooks are registered
// with CGameHooks (frontend/hooks/GameHooks.h), and those the layer game
// hands its parts' requests to (the minimap's points, the selection, the
// windows over play) with the layer game (SGameRoleInterfaces,
// world/GameRoleInterfaces.h), while the game lives. COrvane itself keeps
// the layer game's virtuals that do more than hand on to one role, the
// game context's dialog services (handed to the dialog lines), and the
// steps tests replace (RestartMission, RestartMap, ApplyRelocations,
// AdvanceGameFlow, ...). The game's live state (team, selection, orders,
// objectives) is COrvaneSaveData (missions/), which it owns; it is made
// after the roles and goes before them.
//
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
#include "game/OrvaneRoles.h"
#include "game/flow/GameFlowScreens.h"
#include "game/messages/OrvaneReportSender.h"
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

  // The game's roles (game/OrvaneRoles.h).
  COrvaneRoles& GetRoles() { return m_roles; }
  const COrvaneRoles& GetRoles() const { return m_roles; }

  // --- The live state (COrvaneSaveData) ---
  CLiveState* GetSaveData() override;
  COrvaneSaveData& GetOrvaneSaveData() { return *m_saveData; }
  // The preload's fresh live state, which reports to the players' screens
  // through the game.
  void RenewLiveState();
  // Every part that dies is told to the live game state, whose objectives
  // and mission statistics follow deaths.
  void OnPartDied(CLayerPart* part) override;
  // The layer game's part of a save, then the live state
  // (flow/OrvaneGameScript.cpp).
  bool WriteSaveGame(CTextObjectFile& file, bool binary) override;
  bool ReadSaveGame(CTextObjectFile& file, bool binary) override;
  bool ReadSaveGameState(CTextObjectFile& file, bool binary) override;

  // --- Start-up and game flow (COrvanePreload, COrvaneGameFlow, COrvaneRequests) ---
  // The start-up preload (flow/OrvanePreload.cpp): fonts, loading screen,
  // missions, character lists, movies, interface graphics, the live state,
  // the character tables, the layer game's preload, game cursors, minimap
  // frames, the character definitions, the vision cursor, a new game's
  // state, the pause indicator, the category masks, the default cursor and
  // the difficulty, in that order.
  void Preload(CLoadingPictures* loadingPictures) override;
  // The game draws its menus itself: no background picture.
  std::unique_ptr<CFrame> LoadMenuBackground() override { return nullptr; }
  // The main menu without the credits: the start-up's last step and the
  // quit to the menu open it.
  void ShowMainMenu() override;
  // The main menu opened in front of the root window (none without one);
  // with the flag the credits open once it has faded in.
  void OpenMainMenu(bool showCredits);
  // The flow's steps go through these, which tests replace.
  virtual void AdvanceGameFlow(CJWindow* window, int code) { m_roles.GetGameFlow().Advance(window, code); }
  virtual void BeginNewGame(const char* mapName, const char* spawnName)
  {
    m_roles.GetGameFlow().BeginNewGame(mapName, spawnName);
  }
  // Set by the flow's SetupNewGame: a campaign or network game is under way.
  bool IsPlaying() const { return m_playing; }
  // Sets the same flag: a save restarting its mission goes on with the game
  // under way.
  void MarkPlaying() { m_playing = true; }
  // The operations the requests start (COrvaneRequests), replaced by tests.
  virtual void RestartMission() { m_roles.GetRequests().RestartMission(); }
  virtual void RestartMap() { m_roles.GetRequests().RestartMap(); }
  virtual bool IsEscapeMenuOpen() const;
  // The layer game's map start; the players' maps it sets are theirs
  // already (no switch-map messages while it runs).
  bool StartNewGame(int count, const char* mapName, const char* spawnName, const SFloatPair* offset) override;
  // Nothing but the layer game's own step while a new game is pending; a
  // remote player loses its ready flag and is sent the switch-map message
  // at once; the minimap points go again (flow/OrvanePlayerLayer.cpp).
  void SetPlayerLayer(CLayer* layer, int player) override;
  // Run by the update step (COrvaneRelocations); tests replace it.
  virtual void ApplyRelocations() { m_roles.GetRelocations().Apply(); }
  // The in-game interface, in the log section "Activate Game Mode"
  // (flow/OrvaneGameMode.cpp): the minimap markers and the item-state object go;
  // the bars open the windows over play anew (COrvaneBars::OpenGameWindows);
  // the scroll regions and the layer game's activation follow; drawing
  // waits for the next step; hover label, displayed mission time and the
  // host's pause are reset.
  void ActivateGameMode() override;
  // Leaving play (flow/OrvaneGameMode.cpp): first the view-refresh message
  // (false) into record 0's packet to the host, then the default cursor,
  // the item-state object and every interface window, the scroll regions,
  // the pending new game and client restart, the live state's mission
  // state, the layer game's world, and the minimap points and markers.
  void ClearWorld(bool unloadModels) override;
  // The active process (COrvaneProcessRunner), held by the live game state.
  void SetActiveProcess(CGameScriptManager* process) override { m_roles.GetProcessRunner().SetActive(process); }
  // The layer game's preparation, then: a part offering both "Use" and "Item
  // Use" hints at the item the second needs ("Hint Item In Inventory" of
  // "Use" := the "Item Use" process's selected item, else its inventory item;
  // when it needs neither, the hint stays) (flow/OrvaneProcesses.cpp).
  void PreparePartAfterLoad(CLayer* layer, CLayerPart* part) override;
  // The layer game's message types, then the game's: host-to-player 12 to
  // 16 are the squad member, warp effect, overlay effect, model render
  // effect and view area create messages, then the game's own.
  void RegisterNetMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost) override;
  // A network game with another machine is running.
  bool IsNetworkGameRunning();

  // --- The update step (flow/OrvaneUpdate.cpp, COrvaneUpdateStep) ---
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
  // The parts of the step other subsystems fill.
  // One step of the team bar's records.
  virtual void UpdateClientTeamInfos(float seconds);
  // The local player's key actions, then the bars' commands (COrvaneKeyActions).
  virtual void UpdateControls(float seconds);

  // --- Input (COrvanePlayerInput, COrvaneKeyActions, COrvaneMouse, COrvaneScrolling) ---
  // The host's step of one player's input: the layer game's, then the
  // player input's.
  void ProcessPlayerInput(float seconds, int player) override;
  CControlMapper* CreateControlMapper(int /*index*/) override { return m_roles.GetKeyActions().DefineKeyActions(); }
  // The game keeps one mapper, answered for every player index.
  CControlMapper* GetControlMapper(int index) override;
  // The key actions' typed keys, else the layer game's.
  bool HandleGameKey(int key) override;
  // The controls dialog over player 0's mapper, centred.
  void ShowControlsScreen() override;
  // The control mappers read no bindings while paused or locked.
  bool GetControlUpdateFlag() override;
  // The playfield root window (COrvaneScreenWindow), which hands the game the
  // mouse events no interface window takes.
  CApplicationRootWindow* CreateRootWindow(CFrameInterface* interfaceFrame, CFont* font) override;
  // The command button a toolkit button (0 left, 1 right, 2 middle) means
  // under the "Control Scheme" option: 1 keeps left and right, 0 (the
  // default) swaps them, the middle stays 2; any other scheme gives 0.
  int MapMouseButton(int button) override;
  // The frames, then the scroll regions for the new screen size.
  void ResizeFrames() override;

  // --- Cursors ---
  // The preload's cursor, shown on the playfield until another is chosen.
  void SetDefaultCursor(CSequence* cursor) { m_currentCursor = cursor; }
  // The cursor sequence shown on the playfield.
  CSequence* GetCursor() const { return m_currentCursor; }
  // The game draws its own cursor in play too (the layer game's default
  // draws it only while paused).
  bool UseGameCursor() override { return true; }
  // The receiving side of the cursor message: -1 is the toolkit's pointer,
  // any other index a game cursor (entry 0 beyond the table); the hover
  // label becomes the translated name.
  void SetCursorByIndex(int index, const char* name);
  const char* GetHoverLabel() const { return m_hoverLabel.c_str(); }

  // --- Drawing and pause (COrvaneOverlays, COrvanePause) ---
  // The layer game's drawing (without it only the screen-shot key's check),
  // then F8 with no modifier saves the frame the game draws into.
  void Render() override;
  void OnScreenComposed() override;
  // The layer game's status, then the overlays' (pause indicator, status text).
  void DrawStatus(CFrameInterface* frame) override;
  void WriteViewOverlaySignature(CFrameSignature& signature, CFrameInterface& frame) override;
  // The views, then over player 0's map the overlays' (the live state's
  // noise display, the selection box, the hover label and the network texts).
  void DrawPlayerViews(CFrameInterface* frame) override;
  // Raise and lower the pause count (also for every open menu window), then
  // tell every player whether the game is paused now.
  void Pause() override;
  void Resume() override;

  // --- Players and the squad on the map (COrvanePlayers, COrvaneSquad) ---
  std::unique_ptr<CPlayerViewTable> MakePlayerViewTable() override;
  // The pending team made, placed and entered on the map
  // (COrvaneSquad::EnterPendingTeam); a map started without a team (tools,
  // the first map of the engine's own start) keeps the layer game's player
  // characters.
  void PreloadPlayers(CLayer* layer, int count, const char* spawnName, const SFloatPair* offset) override;
  // The layer game's filing plus the squad's side (selection markers and the
  // update monitor).
  void AddPartToLayer(CLayerPart* part, CLayer* layer) override;
  void RemovePartFromLayer(CLayerPart* part, CLayer* layer) override;

  // --- The in-game interface (COrvaneDialogLines, COrvaneInterfaceWindows) ---
  // The game context's dialog window, lines and scanner text, handed on to
  // the dialog lines.
  CJWindow* GetDialogWindow() override;
  void SendDialogLine(int script, int line, int member, int portrait, int player) override
  {
    m_roles.GetDialogLines().SendDialogLine(script, line, member, portrait, player);
  }
  void SendOmnivexTextToPlayer(const char* text, int player) override
  {
    m_roles.GetDialogLines().SendScannerText(text, player);
  }
  // The first screen entry whose "Menu Name" is the id, from the game's
  // custom rules; null when none. Every look-up of the interface windows
  // comes here, so a game with entries of its own (tests) replaces it.
  virtual CAnimatedMenuInfo* FindInterfaceEntry(int menuId) const;

  // --- The energy weapon's beam ---
  // The beam from the shooter's muzzle along the unit direction: it lasts
  // the weapon's "Weapon/Shot Duration" and reaches as far as its range
  // (without a range, as far as it grows in that time), carries a shot AI
  // and its flashes, and is added to the layer. None without a layer.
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

private:
  // Sets every hook through which the lower folders reach the game (its music,
  // typed words, the frontend's interfaces and the layer game's role
  // interfaces); the hooks still reaching it are cleared when it goes.
  void InstallHooks();
  void RemoveHooks();

  // The roles, made first (the tuning among them answers the layer game
  // while any other member lives) and gone last.
  COrvaneRoles m_roles{*this};

  // What the live state tells the players' screens; made before the live
  // state and gone after it, so the state never reports to a sender that
  // has gone.
  COrvaneReportSender m_reportSender{*this};

  // The live state: made after the roles and gone before them (the
  // destructor lets it go first), since a screenplay it holds resumes the
  // game it paused as it goes, which reaches the pause.
  std::unique_ptr<COrvaneSaveData> m_saveData;
  bool m_playing = false;
  bool m_startingMap = false;
  CSequence* m_currentCursor = nullptr;
  std::string m_hoverLabel;
};

// The game object; null before LoadGameData and after the game ended.
COrvane* GetOrvane();
