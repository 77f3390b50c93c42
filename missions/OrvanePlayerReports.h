#pragma once
// IOrvanePlayerReports: what the live game state tells the players' screens
// on the host: the team bar's selection, the move-state buttons, a member's
// health, the vision state and the selection display. The messages that carry them belong to the
// game above this folder; the game object gives its live state an
// implementation, and a live state without one (tools, tests of this folder)
// tells nobody.

#include <cstdint>

class IOrvanePlayerReports
{
public:
  virtual ~IOrvanePlayerReports() = default;

  // The team positions the player has selected, and the one marked.
  virtual void SendTeamBarFlags(std::uint8_t selected, std::uint8_t marked, int player) = 0;
  // The player's move-state buttons show the selection's movement mode.
  virtual void RefreshMoveStateDisplay(int player) = 0;
  // A member's health as a fraction of its model's hit points; player -1 is
  // every player.
  virtual void SendMemberDamage(int teamMember, float amount, bool show, int player) = 0;
  // 0 off, 1 picking a part to watch, 2 watching one.
  virtual void SendVisionState(std::uint32_t state, int player) = 0;
  // The player's selection display (its inventory focus) chosen again.
  virtual void RefreshSelection(int player) = 0;
};
