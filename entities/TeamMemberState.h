#pragma once
// CTeamMemberState: what the AIs and actions read and set on a squad member
// (the game's CEntityOrvaneTeamMember, which implements it). The game's
// folder lies above them, so they reach the member through this interface:
// its move state (0 crouch, 1 walk, 2 run, 3 run remembering the previous
// state), its roster index and its selection group name.

class CTeamMemberState
{
public:
  virtual int GetMoveState() const = 0;
  virtual void SetMoveState(int state) = 0;
  virtual int GetTeamMemberIndex() const = 0;
  // A copy of the text; none clears it.
  virtual void SetGroupName(const char* name) = 0;
  virtual const char* GetGroupName() const = 0;
  // The member's factor for the attribute (an index of the "Character
  // Attributes" list): base + (1 - base) x value / maximum, or with inverted
  // base + (1 - base) x (1 - value / maximum); 1 when the member lacks the
  // attribute. False when the member has no live team-member data.
  virtual bool GetAttributeFactor(int attribute, float base, bool inverted, float& factor) const
  {
    (void)attribute;
    (void)base;
    (void)inverted;
    (void)factor;
    return false;
  }

protected:
  ~CTeamMemberState() = default;
};
