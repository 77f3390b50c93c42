#pragma once
// CGameSelection: the players' selection of squad members, as the layer
// game's parts ask for it (a script selecting the squad, a psyche-controlled
// member given up). The game's players implement it and the game registers
// them with the layer game (CLayerGame::SetRoleInterfaces); without them
// nothing is selected.

#include <vector>

class CLayerPart;

class CGameSelection
{
public:
  virtual ~CGameSelection() = default;
  // Selects the member for the player as a click with those keys would.
  virtual void SelectTeamMember(CLayerPart* member, bool add, bool shift, bool ctrl, bool doubleClick, int player) = 0;
  // The player's selection becomes the parts.
  virtual void SelectListForPlayer(const std::vector<CLayerPart*>& parts, int player) = 0;
};
