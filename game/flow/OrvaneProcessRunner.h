#pragma once
// The game's active process, as one role of the game object: starting it
// (the one it replaces skipped and finished), stepping it once every player
// is ready, skipping it at player 0's request and ending it. The process
// itself is held by the live game state, so that a save keeps it. COrvane
// owns it and keeps the game context's SetActiveProcess and the request to
// skip, which hand on to it.

class COrvane;
class CGameScriptManager;

class COrvaneProcessRunner
{
public:
  explicit COrvaneProcessRunner(COrvane& game) : m_game(game) {}
  COrvaneProcessRunner(const COrvaneProcessRunner&) = delete;
  COrvaneProcessRunner& operator=(const COrvaneProcessRunner&) = delete;

  // The active process; null when none runs.
  CGameScriptManager* GetActive() const;
  // The running process is skipped and finished (once its step has
  // returned, when it is replaced from inside it); the new one starts in
  // this game.
  void SetActive(CGameScriptManager* process);
  // Player 0's step of the active process: update it, or skip it on request.
  void Drive(float seconds);
  // Player 0's request to skip the running process, served at the next step.
  void RequestJump() { m_jumpRequest = true; }
  bool IsJumpRequested() const { return m_jumpRequest; }

private:
  // Forgets the active process and finishes it.
  void EndActive();

  COrvane& m_game;
  bool m_jumpRequest = false;
  // The process inside its Update, and whether it was replaced meanwhile.
  CGameScriptManager* m_updatingProcess = nullptr;
  bool m_updatingProcessReplaced = false;
};
