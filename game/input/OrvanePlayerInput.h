#pragma once
// The host's processing of one player's input each step, as one role of the
// game object: the minimap sent with the view, view jumps, the waits for the
// other players and for a running process, scrolling, the part under the
// cursor with the cursor and hover label it gives, the squad member shown as
// hovered on the team bar, then the orders the player's buttons give (the
// click and hover handlers of command button 0, the clicks and drags of
// command button 1). COrvane owns it and runs it after the layer game's step
// of the player's input.

#include "core/ScalarProperties.h"

#include <cstdint>
#include <string>
#include <vector>

class CLayer;
class CLayerPart;
class COrvane;
struct CGamePlayerRecord;
struct CRect;

class COrvanePlayerInput
{
public:
  explicit COrvanePlayerInput(COrvane& game) : m_game(game) {}
  COrvanePlayerInput(const COrvanePlayerInput&) = delete;
  COrvanePlayerInput& operator=(const COrvanePlayerInput&) = delete;

  // The player's step (input/OrvanePlayerInput.cpp): the noises and the
  // minimap sent with the view, a view jump, then, once every player is
  // ready and no process runs, scrolling, the part under the cursor, the
  // cursor and hover label, and the hovered squad member, then the orders.
  void ProcessPlayerInput(float seconds, int player);

  // --- Hover and cursor of a player (input/OrvanePlayerInput.cpp) ---
  // The part under the map point: the hover pick, and a part whose process
  // list names a hot spot only over that spot's shape.
  static CLayerPart* PickHoverPart(CLayer& layer, int x, int y);
  // The host's choice of the player's cursor: a scroll region's under the
  // screen point, else the one for the part (the hovered team-bar slot's
  // member instead) and its hover name; sent when it changed.
  void UpdatePlayerCursor(int screenX, int screenY, CLayerPart* part, const SIntPair& mapPoint, int player);
  // The cursor index for the hovered part; -1 is the default pointer.
  int ChooseHoverCursor(CLayerPart* part, int player);
  // A squad member's name, nothing for another character, the model's
  // "Printable Name" for any other entity.
  static std::string GetHoverName(const CLayerPart* part);

  // --- Orders (input/OrvaneOrderInput.cpp, input/OrvaneDragSelection.cpp) ---
  // The orders that end a player's input step, with the part under the
  // player's cursor and its map point: a click of command button 0 runs the
  // click handler, else a part newly under the cursor the hover handler,
  // each with the chosen item; then command button 1 (Shift and Ctrl are the
  // local keyboard's for the host's own player, none for a remote one); then
  // the chosen item's state for the player's info panel.
  void ProcessOrderInput(int player, CLayerPart* picked, const SFloatPair& point);
  // Command button 0's click with the player's chosen item, also run for a
  // team-bar member click.
  void RunClickOrder(CLayerPart* part, const SFloatPair& point, int player, bool doubleClick);
  // The team-bar member click with a chosen item: command button 0's click
  // on the member at the index, at its centre (nothing without a chosen
  // item).
  void UseItemOnMember(int member, bool doubleClick, int player);
  // Command button 1 of one player after the cursor, with the part under
  // it: a click becomes IssueClickOrder; a drag selects the selectable
  // characters in its rectangle (Shift or Ctrl add to the selection, Ctrl
  // inverts against the selection at the drag start; an empty rectangle
  // goes back to it) and the rectangle goes to the player, hidden again
  // when the drag ends.
  void ProcessSelectionInput(int player, CLayerPart* picked, bool shift, bool ctrl);
  // The parts of the layer in the rectangle that carry every bit of the mask
  // (the grid's query); none for a mask of 0.
  static std::vector<CLayerPart*> FindSelectableInRect(CLayer& layer, const CRect& rect, std::uint32_t mask);
  // The selection a drag makes from the one it started from and the parts it
  // found (see ProcessSelectionInput).
  static std::vector<CLayerPart*> ComposeDragSelection(const std::vector<CLayerPart*>& current,
                                                       const std::vector<CLayerPart*>& atDragStart,
                                                       const std::vector<CLayerPart*>& found, bool shift, bool ctrl);

private:
  // While a game is played: the noises the player's listening display shows.
  void ForwardNoises(int player);
  void SendPlayerMap(int player);
  void PerformViewJump(CGamePlayerRecord& record, int player);
  void ServeSkipRequest(CGamePlayerRecord& record, int player);
  // The view of the player jumps to the centre of its current alert
  // character, on that character's map, and the alert is done with.
  void JumpToCurrentAlert(int player);
  // The part under the player's cursor (none) and its map point.
  CLayerPart* UpdatePlayerHover(CGamePlayerRecord& record, int player, SFloatPair& mapPoint);
  void UpdateHoveredMember(CGamePlayerRecord& record, CLayerPart* part, int player);

  COrvane& m_game;
};
