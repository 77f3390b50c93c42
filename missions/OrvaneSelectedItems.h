#pragma once
// COrvaneSelectedItems: the items of a player's selection, as a role of the
// live state: finding the member who carries the item an order needs, and
// the current item, weapon setting and overload the inventory bar sets for
// all of them.

class CLayerPart;
class COrvaneSaveData;

class COrvaneSelectedItems
{
public:
  explicit COrvaneSelectedItems(COrvaneSaveData& state) : m_state(state) {}
  COrvaneSelectedItems(const COrvaneSelectedItems&) = delete;
  COrvaneSelectedItems& operator=(const COrvaneSelectedItems&) = delete;

  // Of p's selected parts, in selection order, the first whose current item
  // is of the item's discovered form and has rounds left (or is not
  // counted); else the first whose current item is of that form at all;
  // null when none is, or for definition 0 or -1.
  CLayerPart* FindMemberWithItem(int definition, int player) const;
  // The same with an item of that form anywhere in the part's inventory.
  CLayerPart* FindTeamMemberWithItem(int definition, int player) const;
  // Each selected part's first item of the definition becomes its current
  // item; parts without one keep theirs; nothing for -1.
  void SetSelectedCurrentItem(int definition, int player);
  // The setting (0 stun, 1 kill) on the current weapon of each selected part.
  void SetSelectedWeaponSetting(int setting, int player);
  // Arms (or disarms) the overload of each selected part's current weapon.
  void SetSelectedOverload(bool on, float seconds, int player);

private:
  COrvaneSaveData& m_state;
};
