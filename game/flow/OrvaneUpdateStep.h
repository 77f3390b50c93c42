#pragma once
// The game's share of its update step, as one role of the game object: the
// controls kept alive while paused, the chat relay, and inside the layer
// game's update, while a map is played, the team bar, the pause pulse, the
// quit to the menu or the leave of a client, the live state, the mission
// time and the controls. COrvane owns it and keeps the application's Update
// and the layer game's UpdateGame, which call it, and the step's parts that
// tests replace (UpdateClientTeamInfos, UpdateControls, ApplyRelocations).

class COrvane;

class COrvaneUpdateStep
{
public:
  explicit COrvaneUpdateStep(COrvane& game) : m_game(game) {}
  COrvaneUpdateStep(const COrvaneUpdateStep&) = delete;
  COrvaneUpdateStep& operator=(const COrvaneUpdateStep&) = delete;

  // The layer game reads no controls while paused: the pause key itself
  // must still be heard.
  void UpdateControlsWhilePaused();
  // The host relays every player's queued chat lines.
  void RelayQueuedChatLines();
  // The played step's share before the layer game's step; false when the
  // step ends here (a quit to the menu, a left game).
  bool UpdatePlayedGame(float seconds);
  // The mission time to every ready player.
  void SendMissionTime();

  // Requests served by the next played step.
  void RequestQuitToMenu() { m_quitToMenuRequest = true; }
  void RequestLeaveGame() { m_leaveGameRequest = true; }
  bool IsLeaveGameRequested() const { return m_leaveGameRequest; }
  // Leaving play or a new game's start drops them.
  void ForgetQuitToMenu() { m_quitToMenuRequest = false; }
  void ForgetLeaveGame() { m_leaveGameRequest = false; }
  bool IsRenderingEnabled() const { return m_renderingEnabled; }
  // Building game mode disables drawing until the first played step.
  void SetRenderingEnabled(bool enabled) { m_renderingEnabled = enabled; }
  float GetPausePulseClock() const { return m_pausePulseClock; }

private:
  void UpdateLiveState(float seconds);

  COrvane& m_game;
  bool m_quitToMenuRequest = false;
  bool m_leaveGameRequest = false;
  bool m_renderingEnabled = true;
  float m_pausePulseClock = 0.0f;
};
