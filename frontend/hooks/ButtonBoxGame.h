#pragma once
// What the button box asks of the game object above it: the player commands
// its buttons send to the host, the local player's vision state as the host
// reported it, and the escape and objectives screens. The game object
// implements it and registers itself; without one the buttons send nothing.

class CButtonBoxGame
{
public:
  virtual ~CButtonBoxGame() = default;
  // 0 crouch, 1 walk, 2 run.
  virtual void SendMoveState(int state) = 0;
  // 0 none, 1 the selected members', 2 every member's.
  virtual void SendVisionCones(int state) = 0;
  virtual void SendSelectWholeTeam() = 0;
  virtual void SendCancelOrders() = 0;
  // The vision state of player record 0.
  virtual int GetLocalVisionState() = 0;
  // The escape menu opened, unless one (or the end game menu) is open:
  // false then.
  virtual bool ShowEscapeMenu() = 0;
  // The objectives screen closed when it is open, else opened when it may.
  virtual void ToggleObjectivesMenu(bool mayOpen) = 0;
};

void SetButtonBoxGame(CButtonBoxGame* game);
// Null when no game registered one.
CButtonBoxGame* GetButtonBoxGame();
