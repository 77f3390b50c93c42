/*
 * Each override formats its arguments as text ending in the player number and appends it to one
 * shared list, so calls of different kinds keep their relative order.
 */
#pragma once
// A record of what a live state told the players' screens, one line a
// report in the order told.

#include "missions/OrvanePlayerReports.h"

#include <string>
#include <vector>

class CKitPlayerReports : public IOrvanePlayerReports
{
public:
  void SendTeamBarFlags(std::uint8_t selected, std::uint8_t marked, int player) override
  {
    // The uint8_t flags promote to int, so they print as numbers, not characters: 5 and 1 for
    // player 0 give "TeamBar(5,1) to 0".
    lines.push_back("TeamBar(" + std::to_string(selected) + "," + std::to_string(marked) + ") to " +
                    std::to_string(player));
  }
  void RefreshMoveStateDisplay(int player) override { lines.push_back("MoveState to " + std::to_string(player)); }
  void SendMemberDamage(int teamMember, float amount, bool show, int player) override
  {
    // std::to_string writes a float with six decimals, so 1.5 reads "1.500000" in an expected
    // line.
    lines.push_back("Damage(" + std::to_string(teamMember) + "," + std::to_string(amount) + "," +
                    (show ? "shown" : "quiet") + ") to " + std::to_string(player));
  }
  void SendVisionState(std::uint32_t state, int player) override
  {
    lines.push_back("Vision(" + std::to_string(state) + ") to " + std::to_string(player));
  }

  void RefreshSelection(int player) override { lines.push_back("Selection to " + std::to_string(player)); }

  // No method here clears it.
  std::vector<std::string> lines;
};
