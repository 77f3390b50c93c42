#pragma once
// The game's pauses, as one role of the game object: the pause this machine
// asked for itself (the pause key, a map script's pause), the pause when a
// member is hit out of sight, every player told of the paused state, and the
// counted lock of the local player's controls while modal screens are open
// (the control lock the front end reaches). COrvane owns it and keeps the
// application's counted Pause and Resume.

#include "frontend/hooks/ControlLock.h"

class CLayerPart;
class COrvane;

class COrvanePause : public CControlLock
{
public:
  explicit COrvanePause(COrvane& game) : m_game(game) {}
  COrvanePause(const COrvanePause&) = delete;
  COrvanePause& operator=(const COrvanePause&) = delete;

  // Every player's paused-state message.
  void SendPausedState(bool paused);
  // The pause key and the pause-time button: a client asks the host in a
  // chat line; otherwise, unless the controls are locked or a game script
  // runs, the user's own pause ends, or a game nobody paused is paused as
  // the user's. A pause someone else holds is left alone.
  void RequestPauseToggle();
  // The pause a map script asks for: nothing while the user has paused the
  // game, the game is paused or a game script runs; otherwise a pause held
  // as the user's.
  void PauseByAction();
  bool IsUserPaused() const { return m_userPaused; }
  // The flag alone, for a load that ends the user's pause with a Resume of
  // its own.
  void ClearUserPause() { m_userPaused = false; }
  // A squad member took damage: outside a network game and with "Pause
  // Game When Hit" on, a member out of player 0's sight pauses the game as
  // the user's; the first hit of an installation (while "Show Pause When
  // Hit Help" is on) turns that option off at once, runs the rules' "First
  // Hit Action" and pauses too.
  void OnTeamMemberHit(CLayerPart* member);
  // Whether the member's bounds lie wholly inside player 0's view of player
  // 0's map (a bound on the view's edge is inside).
  bool IsInPlayerSight(CLayerPart* member);

  // Counted: the local player's control bindings stay suspended until every
  // lock has been ended (every modal screen holds one while open). The first
  // lock disables player 0's mapper and the last gives it back with no
  // command active; each clears the keyboard state, so that a key held
  // across the change does not act twice.
  void LockControls() override;
  void UnlockControls() override;
  bool AreControlsLocked() const override { return m_controlLocks > 0; }

private:
  void PauseAsUser();

  COrvane& m_game;
  int m_controlLocks = 0;
  bool m_userPaused = false;
};
