#pragma once
// The button box's side, as one role of the game object: the player
// commands its buttons send to the host (move state, vision cones, the whole
// team, cancelled orders), the vision state it shows, and the screens it
// opens (the escape menu through the game, the objectives menu). It is the
// side the front end's button box reaches (SetButtonBoxGame). COrvane owns
// it.

#include "frontend/hooks/ButtonBoxGame.h"

class COrvane;

class COrvaneButtonBox : public CButtonBoxGame
{
public:
  explicit COrvaneButtonBox(COrvane& game) : m_game(game) {}
  COrvaneButtonBox(const COrvaneButtonBox&) = delete;
  COrvaneButtonBox& operator=(const COrvaneButtonBox&) = delete;

  // Written into record 0's packet to the host during play only.
  void SendMoveState(int state) override;
  void SendVisionCones(int state) override;
  void SendSelectWholeTeam() override;
  void SendCancelOrders() override;
  // The vision state of the local player's record; 0 without one.
  int GetLocalVisionState() override;
  // The in-game menus' escape menu (COrvaneInGameMenus::ShowEscapeMenu).
  bool ShowEscapeMenu() override;
  // Closes an open objectives menu; otherwise, when it may open and there is
  // a root window, opens one centred (it asks the host for the objectives
  // itself).
  void ToggleObjectivesMenu(bool mayOpen) override;

private:
  COrvane& m_game;
};
