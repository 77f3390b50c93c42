#pragma once
// The host's item use, as one role of the game object: a player's item
// choice (the selected members' current item, its state on the player's info
// panel, the weapon settings), which selected member performs a process or
// uses an item on a target, whether he can reach it (range, line of fire,
// path), the direction an energy weapon's beam takes, and the remote mines'
// detonation. COrvane owns it;
// it reads the players and the live state through COrvane's public side.

#include "core/ScalarProperties.h"

class CAction;
class CInventoryItem;
class CLayerPart;
class COrvane;
class COrvaneInventoryItem;
class CProcess;

class COrvaneItemUse
{
public:
  struct SUseReach {
    const char* dischargeSequence = "";
    // Squared; negative: no range test.
    float rangeSquared = -1.0f;
    bool needLineOfSight = false;
    bool needPath = false;
    bool testLine = false;
    const CAction* dischargeAction = nullptr;
  };

  explicit COrvaneItemUse(COrvane& game) : m_game(game) {}
  COrvaneItemUse(const COrvaneItemUse&) = delete;
  COrvaneItemUse& operator=(const COrvaneItemUse&) = delete;

  // --- The item choice (input/OrvaneItemChoice.cpp) ---
  // Whether the definition table holds the index with a game item there.
  static bool IsGameItemDefinition(int definition);
  // The member's first item of the definition; none.
  static CInventoryItem* FindCarriedItem(CLayerPart* member, int definition);
  // The player's choice in the inventory strip (-1 none): it becomes the
  // current item of the selected members that carry it and the player's
  // chosen item; the state of the first selected team member's item of it
  // (or the close message) and the choice go back to the player. An index
  // the definition table does not hold is ignored.
  void SelectItemForPlayer(int definition, int player);
  // The chosen item's state each step: the carrier's item writes it, or the
  // player's message window closes when no selected member carries it.
  // Nothing without a chosen game item.
  void SendChosenItemState(int player);
  // The item's state to the player, or the close message without an item.
  void WriteItemStateOrClose(CInventoryItem* item, int player);
  // The weapon setting, or the overload switch and its seconds, on the
  // current weapons of the player's selected members.
  void SetWeaponSetting(int setting, int player);
  void SetWeaponSettingPair(bool on, float seconds, int player);

  // --- The item use (input/OrvaneItemUse.cpp) ---
  // The item of the player's chosen definition that a selected member
  // carries: the first that is not enhanced, else the first; null for none.
  COrvaneInventoryItem* GetChosenItem(int player);
  // Whether a selected member of the player has the definition's discovered
  // form as his current item / carries it; definition 0 (none) answers true.
  bool SelectedHaveItemSelected(int definition, int player);
  bool SelectedHoldItem(int definition, int player);
  // Which member performs the process: every selected member when it allows
  // several, else the selected carrier of its selected item, a team carrier
  // of it, of its inventory item, of its hint item, the first team member
  // the player selected, or the first selected. False when none could.
  bool UseItemOnTarget(const CProcess* process, int definition, CLayerPart* target, const SFloatPair& point, int player,
                       bool run, bool append);
  // One member's attempt: free for an order, carrying the items, within
  // reach (see CheckUseReach) and not aimed at himself unless the item may;
  // then the live state's order decides.
  bool PerformProcessForMember(CLayerPart* member, const CProcess* process, int definition, CLayerPart* target,
                               const SFloatPair& point, int player, bool run, bool append);
  // The range (vertical differences 1.4029851 times; a target exactly at
  // the range is out of it), the line from the muzzle when asked (clearing
  // the obscured flag), and a path when asked. With "Need LOS" the answer is
  // whether the line was clear.
  static bool CheckUseReach(CLayerPart* member, CLayerPart* target, const SFloatPair& point, const SUseReach& reach,
                            bool& obscured, bool* clear = nullptr);
  // Whether the player's selected members carrying the item's definition
  // reach the part with it (each runs the reach test, the obscured flag
  // shared): the hover cursor's question. An item without a range limit
  // reaches everything and sets unreachable (there is no reach to test);
  // obscured answers whether no member saw the part, only for an item that
  // shows the obscured cursor.
  bool UseItemFromSelected(CLayerPart* user, const SFloatPair& point, const COrvaneInventoryItem* item, bool& obscured,
                           int player, bool& unreachable);
  // The beam's direction: from the start to the target point, normalised;
  // when the shooter's centre lies ahead of the start along it, the
  // shooter's facing with its vertical part x 0.71276593 instead.
  static SFloatPair AimShotDirection(const SFloatPair& start, const SFloatPair& target, const SFloatPair& shooterCentre,
                                     float facing);

  // --- The remote-mine panel's detonation (input/OrvaneRemoteMines.cpp) ---
  // Every visible, active destructible of that name on every map is
  // destroyed a quarter of a second later. Only the remote mines' name is
  // taken, and only while one of the player's selected members carries a
  // remote mine.
  void DestroyByName(const char* name, int player);

private:
  COrvane& m_game;
};
