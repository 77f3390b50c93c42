#pragma once
// ILiveTeam: the live team and the players' selections, as the parts of a
// map, their AIs and actions ask for them: who is on the squad now, which
// player has a member selected, and the roster entries by index.

#include <vector>

class CLayerPart;
class CPersistentObject;

class ILiveTeam
{
public:
  virtual ~ILiveTeam() = default;

  // The "Current Team" members in order; a slot whose member was deleted is null.
  virtual std::vector<CLayerPart*> GetCurrentTeam() const = 0;
  // Whether a "Current Team" member has that roster index.
  virtual bool IsTeamMemberId(int rosterIndex) const = 0;
  // The head icon of the roster member; -1 for an index outside the roster.
  virtual int GetRosterHeadIcon(int rosterIndex) const = 0;
  virtual int GetNetPlayerCount() const = 0;
  // The first player whose selection holds the member; -1 when none does.
  virtual int FindSelectionGroup(const CPersistentObject* member) const = 0;
  // Adds the part to the player's selection or removes it, then sends the
  // player's selection (player -1: whoever holds it).
  virtual void SelectMemberAndSend(CLayerPart* part, bool select, bool passThrough, int player) = 0;
  // Switches the vision off for every player whose vision cone is the part
  // or watches it.
  virtual void HideVisionConeOf(CLayerPart* cone) = 0;
};
