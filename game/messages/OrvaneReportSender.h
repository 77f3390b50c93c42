#pragma once
// COrvaneReportSender: the game object's side of what its live state tells
// the players' screens. The team bar, the move-state buttons and the members'
// health go through the game's own reports; the vision state travels as
// CVisionStateMessage in the host's packet to the player (the host's own
// player reads its packet like any other).

#include "missions/OrvanePlayerReports.h"

class COrvane;

class COrvaneReportSender : public IOrvanePlayerReports
{
public:
  explicit COrvaneReportSender(COrvane& game) : m_game(game) {}

  void SendTeamBarFlags(std::uint8_t selected, std::uint8_t marked, int player) override;
  void RefreshMoveStateDisplay(int player) override;
  void SendMemberDamage(int teamMember, float amount, bool show, int player) override;
  // Nothing for a player the game has no packet to.
  void SendVisionState(std::uint32_t state, int player) override;
  void RefreshSelection(int player) override;

private:
  COrvane& m_game;
};
