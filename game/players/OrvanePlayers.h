#pragma once
// The players, as one role of the game object: the table of players (a game
// record beside each player-view record, which the layer game makes through
// COrvane::MakePlayerViewTable), each player's record in the live state's
// "Net Player Info" as players join and leave, and each player's selection
// of squad members with the inventory focus it gives. The player commands'
// handler (messages/OrvaneCommandMessages.cpp), the player input, the item
// use, the saved games and the team call it; COrvane owns it and registers
// it with the layer game, whose SelectTeamMember and SelectListForPlayer
// hand on to it (CGameSelection).

#include "core/ScalarProperties.h"
#include "world/GameSelection.h"

#include <vector>

class CGamePlayerTable;
class CLayerPart;
class COrvane;

class COrvanePlayers : public CGameSelection
{
public:
  explicit COrvanePlayers(COrvane& game) : m_game(game) {}
  COrvanePlayers(const COrvanePlayers&) = delete;
  COrvanePlayers& operator=(const COrvanePlayers&) = delete;

  // The game's table of players (made on first use).
  CGamePlayerTable* GetPlayerTable();
  // A player joining or leaving the session gains or loses its record in
  // the live state's "Net Player Info" (the first record of the id goes; an
  // id without one changes nothing).
  void AddRosterMember(int playerId);
  void RemoveRosterMember(int playerId);
  // The player's view jumps to the part's centre on its map (-1 every player).
  void JumpPlayerViewTo(CLayerPart* part, int player);

  // A player's click on a squad member: nothing when another player has it
  // selected or it has no hit points left; without Shift or Ctrl the
  // player's selection is emptied first; with Shift a member on another map
  // than the player's view is left alone; then SelectMemberForPlayer with
  // Ctrl as the toggle. A double click on the player's only selected member
  // jumps the view to it instead, and any other selection drops the pending
  // view jump.
  void SelectTeamMember(CLayerPart* member, bool add, bool shift, bool ctrl, bool doubleClick, int player) override;
  // Toggling deselects a member the player has selected; otherwise a
  // Visible member becomes the lead of the player characters and is
  // selected and sent. Nothing for a member out of hit points.
  void SelectMemberForPlayer(CLayerPart* member, bool toggle, bool add, int player);
  // Empties the player's selection.
  void ClearSelection(int player);
  // Makes the parts the player's selection (every player's for -1), leaving
  // out those another player has selected, sends it and chooses the
  // inventory focus; an empty list clears it.
  void SelectListForPlayer(const std::vector<CLayerPart*>& parts, int player) override;
  // Each selected member's current charge item is switched on or off.
  void SwitchSelectedChargeItems(bool on, int player);
  // The first selected member whose current item is a psyche displacement
  // item controlling a character: the player's view jumps to that character,
  // which becomes the player's only selected part. Nothing without one.
  void JumpToControlledEntity(int player);
  // The team-bar click: SelectTeamMember for the current team's member at
  // the index; an index outside the team does nothing.
  void ClickTeamMember(int member, bool add, bool shift, bool ctrl, bool doubleClick, int player);
  // The current team's members no other player has selected become the
  // player's selection (every player's for -1); nothing when none is free.
  void SelectWholeTeam(int player);
  // A click of command button 1 on the part (or the ground at the point): a
  // selectable member is selected; with the vision state 1 a character with
  // a skeleton AI gets the player's cone; else the selection moves there (a
  // double click runs, then goes back to the former mode).
  void IssueClickOrder(int player, bool doubleClick, CLayerPart* part, const SFloatPair& point, bool shift, bool ctrl);
  // The inventory focus chosen again from the player's selection; -1 does it
  // once for each player.
  void RefreshSelection(int player);
  // The item kind most of the player's selection holds as current item
  // wins when more than one holds it (the first of equal counts), and the
  // list's weapons of that kind then share one setting: 1 when at least as
  // many had 1 as 0. Otherwise the list's first member's current item, or
  // none.
  void ChooseInventoryFocus(const std::vector<CLayerPart*>& list, int player);
  // The player's inventory bar: every item of the selection with the
  // focused definition (-1 none), the chosen item's state or the close
  // message. -1 sends to every player.
  void RefreshSelectedInventory(int player, int definition);
  // The item definition the last focus choice gave the player (-1 none).
  int GetInventoryFocus(int player);

private:
  COrvane& m_game;
};
