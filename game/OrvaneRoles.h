#pragma once
// The roles of the game object, each a class of its own in its subfolder of
// game/, held together in one place: COrvane owns one COrvaneRoles and hands
// it out (COrvane::GetRoles), so game code reaches a role as
// game.GetRoles().GetSquad(). Every role is handed the game object it
// serves and reaches the other roles through it.
//
// The roles are made in the order they are declared below and go in the
// reverse order: the tuning first, so that it answers the layer game while
// any other role lives; the update step last. The game's live state is not
// a role: COrvane owns it, makes it after its roles and lets it go before
// them (a screenplay the live state holds resumes the game as it goes,
// which reaches the pause).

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
#include "game/pause/OrvaneOverlays.h"
#include "game/pause/OrvanePause.h"
#include "game/players/OrvanePlayers.h"
#include "game/players/OrvaneSquad.h"
#include "game/saves/OrvaneSaveGames.h"

class COrvane;

class COrvaneRoles
{
public:
  explicit COrvaneRoles(COrvane& game) : m_game(game) {}
  COrvaneRoles(const COrvaneRoles&) = delete;
  COrvaneRoles& operator=(const COrvaneRoles&) = delete;

  // --- flow/: the start-up, the game's flow from menu to mission, the step ---
  // The settings the layer game answers its parts with (way points,
  // category masks, footstep noise, difficulty).
  COrvaneTuning& GetTuning() { return m_tuning; }
  // The start-up preload's steps and what they loaded.
  COrvanePreload& GetPreload() { return m_preload; }
  const COrvanePreload& GetPreload() const { return m_preload; }
  // From the main menu through the mission screens to play and back; also
  // the side the main menu and the start netgame screen reach.
  COrvaneGameFlow& GetGameFlow() { return m_gameFlow; }
  // The requests served at the start of a step (new game, restarts, quits).
  COrvaneRequests& GetRequests() { return m_requests; }
  // The parts moved to another map, applied by the step.
  COrvaneRelocations& GetRelocations() { return m_relocations; }
  // The active game-script process, held by the live state.
  COrvaneProcessRunner& GetProcessRunner() { return m_processRunner; }
  // The mission under way: its start, time, end and statistics.
  COrvaneMission& GetMission() { return m_mission; }
  // The game's share of one step.
  COrvaneUpdateStep& GetUpdateStep() { return m_updateStep; }

  // --- input/: keys, mouse and the orders they give ---
  // The host's step of one player's input (selection, orders).
  COrvanePlayerInput& GetPlayerInput() { return m_playerInput; }
  // The player's item choice and item use.
  COrvaneItemUse& GetItemUse() { return m_itemUse; }
  // The key bindings, their actions and the typed game keys.
  COrvaneKeyActions& GetKeyActions() { return m_keyActions; }
  // The playfield's mouse, sent to the host as record 0's.
  COrvaneMouse& GetMouse() { return m_mouse; }
  // The scroll regions at the screen's edges.
  COrvaneScrolling& GetScrolling() { return m_scrolling; }

  // --- interface/: the in-game interface the game drives ---
  // The windows over play, the chat windows and the in-game bars' commands.
  COrvaneBars& GetBars() { return m_bars; }
  // The dialog window, its lines and the scanner text sent to the players.
  COrvaneDialogLines& GetDialogLines() { return m_dialogLines; }
  // The info bar's item and commands.
  COrvaneInfoItem& GetInfoItemSide() { return m_infoItem; }
  // The button box's side.
  COrvaneButtonBox& GetButtonBoxSide() { return m_buttonBoxSide; }
  // The escape menu, the death window and the other in-game menu windows.
  COrvaneInGameMenus& GetInGameMenus() { return m_inGameMenus; }
  // The player's options, read from the settings file.
  COrvaneOptions& GetOptions() { return m_options; }
  const COrvaneOptions& GetOptions() const { return m_options; }
  // The minimap's points of interest and markers.
  COrvaneMinimap& GetMinimap() { return m_minimap; }
  const COrvaneMinimap& GetMinimap() const { return m_minimap; }
  // The open interface windows and their screen entries.
  COrvaneInterfaceWindows& GetInterfaceWindows() { return m_interfaceWindows; }
  const COrvaneInterfaceWindows& GetInterfaceWindows() const { return m_interfaceWindows; }

  // --- pause/: the pauses, the control lock and what is drawn over play ---
  COrvanePause& GetPause() { return m_pause; }
  // The pause indicator, the status text and the texts over the views.
  COrvaneOverlays& GetOverlays() { return m_overlays; }

  // --- players/ and saves/ ---
  // The players' records, their selection and the orders a click gives.
  COrvanePlayers& GetPlayers() { return m_players; }
  // The squad on the map: the pending team made, placed, entered and
  // replaced.
  COrvaneSquad& GetSquad() { return m_squad; }
  // The saved games: quick save, save and load files, the save key.
  COrvaneSaveGames& GetSaveGames() { return m_saveGames; }

  // --- messages/: the report state, the text lines, the chat relay and the
  // team reports ---
  COrvaneNetMessages& GetNetMessages() { return m_netMessages; }

private:
  COrvane& m_game;
  COrvaneTuning m_tuning{m_game};
  COrvaneOverlays m_overlays{m_game};
  COrvanePause m_pause{m_game};
  COrvaneSaveGames m_saveGames{m_game};
  COrvaneItemUse m_itemUse{m_game};
  COrvaneScrolling m_scrolling{m_game};
  COrvaneMouse m_mouse{m_game};
  COrvanePlayerInput m_playerInput{m_game};
  COrvaneKeyActions m_keyActions{m_game};
  COrvaneMinimap m_minimap{m_game};
  COrvaneInterfaceWindows m_interfaceWindows{m_game};
  COrvaneOptions m_options{m_game};
  COrvaneInGameMenus m_inGameMenus{m_game};
  COrvaneButtonBox m_buttonBoxSide{m_game};
  COrvaneInfoItem m_infoItem{m_game};
  COrvaneDialogLines m_dialogLines{m_game};
  COrvaneBars m_bars{m_game};
  COrvanePlayers m_players{m_game};
  COrvaneSquad m_squad{m_game};
  COrvaneNetMessages m_netMessages{m_game};
  COrvanePreload m_preload{m_game};
  COrvaneGameFlow m_gameFlow{m_game};
  COrvaneRequests m_requests{m_game};
  COrvaneRelocations m_relocations{m_game};
  COrvaneProcessRunner m_processRunner{m_game};
  COrvaneMission m_mission{m_game};
  COrvaneUpdateStep m_updateStep{m_game};
};
