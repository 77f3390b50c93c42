#pragma once
// COrvaneSelections: the players' selections, as a role of the live state:
// which parts each player has selected (a part belongs to one player's
// selection at a time), the selection markers under them, the stored
// selection groups, and what each player's team bar is sent. The selections
// live in the players' records ("Net Player Info", saved with the live state,
// which holds them as its property).

#include "missions/OrvaneNetSaveData.h"

#include <vector>

class CLayerPart;
class COrvaneSaveData;
class CPersistentObject;

class COrvaneSelections
{
public:
  using STeamBarFlags = COrvaneNetSaveData::STeamBarFlags;

  explicit COrvaneSelections(COrvaneSaveData& state) : m_state(state) {}
  COrvaneSelections(const COrvaneSelections&) = delete;
  COrvaneSelections& operator=(const COrvaneSelections&) = delete;

  // Whether player p's selection holds the part (any player's for -1).
  bool IsSelected(const CLayerPart* part, int player) const;
  int GetSelectedCount(int player) const;
  // The j-th selected part of the player; null past the count.
  CLayerPart* GetSelected(int index, int player) const;
  // The first player whose selection holds the member; -1 when none does.
  int FindSelectionGroup(const CPersistentObject* member) const;
  int FindSelectingPlayer(const CPersistentObject* member) const { return FindSelectionGroup(member); }
  // The first "Current Team" member, in team order, that player p (any
  // player for -1) has selected; null when none.
  CLayerPart* FindSelectingPlayerMember(int player) const;
  // Selects (or deselects) each part for p, skipping parts another player
  // has selected, then sends p's selection.
  void SelectMembers(const std::vector<CLayerPart*>& parts, bool select, bool passThrough, int player);
  // Group n of player p (any player's selection for -1) becomes the team
  // positions selected now; the number of team members looked at.
  int StoreSelectionGroup(int group, int player);
  // Player p's selection becomes group n: its members that stand on p's
  // layer; nothing when p has no group n.
  void RecallSelectionGroup(int group, int player);
  // Adds the part to the player's selection (taking it from another player's
  // first) or removes it; a part without hit points left is removed. The
  // part is told (CSelectMessage with the select and pass-through flags).
  // For player -1 the player is the one whose selection holds the part.
  void SelectMember(CLayerPart* part, bool select, bool passThrough, int player);
  void SelectMemberAndSend(CLayerPart* part, bool select, bool passThrough, int player);
  // Sends the player (each player for -1) the "Current Team" positions it
  // has selected and, with the mark flag, the position of the part when it
  // is selected; positions from 8 on are not represented.
  void SendSelection(CLayerPart* part, bool mark, int player);
  // Every selected part is told it is deselected; the selection empties.
  void ClearSelection(int player);
  // What was last sent to the player's team bar, and how often.
  STeamBarFlags GetSentTeamBarFlags(int player) const;
  // The pool entry of the part's selection marker (-1 none) for player p.
  int GetSelectionMarker(const CLayerPart* part, int player) const;
  int GetSelectionWeaponMarker(const CLayerPart* part, int player) const;

  // One step on the host: the selection markers follow their parts and play
  // their modes; the weapon markers show where the highlight asks for them.
  void UpdateMarkers();
  // A member that died leaves its player's selection, which is sent.
  void DeselectDead(CPersistentObject* member);
  // A part that is going leaves its player's selection without being told;
  // false when no selection held it.
  bool DropGoingPart(CPersistentObject* part);
  // Empties the player's selection: markers released, members no longer
  // listened to.
  void ReleaseSelection(COrvaneNetSaveData& record);
  // After a load: the selected parts are listened to again.
  void ListenAgain();

private:
  void SendSelectionTo(int player, CLayerPart* part, bool mark);
  const CSelectInfo* FindSelectInfo(const CLayerPart* part, int player) const;
  // Takes the selection entry out without telling the member: a member that
  // is going is not told.
  void DropSelectionEntry(COrvaneNetSaveData& record, std::uint32_t index);

  COrvaneSaveData& m_state;
};
