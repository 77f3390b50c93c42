#pragma once
// The requests other parts of the game leave for the next update step, as
// one role of the game object: a new game, a game-flow step, a mission
// restart and a map restart. Serving them at the start of a step keeps them
// out of the windows and messages that ask for them, which may be deleted by
// what the request does. COrvane owns it; the operations the requests start
// stay COrvane's virtuals (BeginNewGame, AdvanceGameFlow, RestartMission,
// RestartMap, IsEscapeMenuOpen), which tests replace.

#include <string>

class CJWindow;
class COrvane;

class COrvaneRequests
{
public:
  explicit COrvaneRequests(COrvane& game) : m_game(game) {}
  COrvaneRequests(const COrvaneRequests&) = delete;
  COrvaneRequests& operator=(const COrvaneRequests&) = delete;

  // A new game on the map at the spawn point, begun by the next step.
  void RequestNewGame(const char* mapName, const char* spawnName);
  bool IsNewGamePending() const { return m_pendingNewGame; }
  // The new game was begun, or could not be.
  void DropNewGame() { m_pendingNewGame = false; }
  // A game-flow step that a window asked for, run by the next step (a later
  // request in the same step replaces an earlier one).
  void RequestGameFlow(CJWindow* window, int code);
  // The death window's restart of the mission.
  void RequestRestart() { m_restartRequest = true; }
  // The escape menu's restart of the map.
  void RequestMapRestart() { m_mapRestartRequest = true; }
  // A client's restart waits for the host's new game.
  bool IsClientRestartPending() const { return m_clientRestartPending; }
  // True once: the world of the restart that was waiting goes.
  bool TakeClientRestart();
  // Leaving play drops the pending new game and the waiting restart.
  void ForgetNewGameAndRestart();
  // Serves one pending request, tested in the order new game, flow step,
  // restart, map restart; false when the step ends with it (a flow step, a
  // map restart, or a map restart dropped because the escape menu is not
  // open).
  bool ServePendingRequest();
  // The operations the requests start. The mission restart plays the
  // mission's map again with the team it started with; the map restart ends
  // the session and goes through the flow again from the mission's briefing,
  // in the escape menu's place.
  void RestartMission();
  void RestartMap();

private:
  COrvane& m_game;
  bool m_pendingNewGame = false;
  std::string m_pendingMapName;
  std::string m_pendingSpawnName;
  CJWindow* m_pendingFlowWindow = nullptr;
  int m_pendingFlowCode = 0;
  bool m_pendingFlow = false;
  bool m_restartRequest = false;
  bool m_mapRestartRequest = false;
  bool m_clientRestartPending = false;
};
