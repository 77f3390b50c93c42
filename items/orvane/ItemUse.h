#pragma once
// What the game's item classes share although they stand on different
// engine bases (COrvaneInventoryItem on CInventoryItem, COrvaneCountInventoryItem
// on CCountInventoryItem): the enhancement, the run of a discharge action,
// and keeping a player's inventory bar in step with the holder's inventory.

class CAction;
class CInventoryItem;
class CLayerPart;
class CPersistentObject;

// Where a use happens relative to the holder: the discharge action's
// "Position/Forward Position", "Position/Lateral Position" and "Position/Height".
struct SActionOffsets {
  float forward = 0.0f;
  float lateral = 0.0f;
  float height = 0.0f;
};

// The value, a quarter more while enhanced.
float Enhanced(float value, bool enhanced);
// Counts a positive enhancement time down by the step; true exactly when it
// ran out in this step (it is then 0).
bool CountDownEnhancement(float& seconds, float step);

// Places the action at the offsets (when it is a positioned action) and runs
// it under the run guard: the holder's layer, the target as trigger part, the
// holder as instigator, the item as owner. False without an action or holder.
bool RunDischargeAction(CAction* action, CPersistentObject* item, CLayerPart* holder, CLayerPart* target,
                        const SActionOffsets& offsets);

// "Item Range" of a game item or game count item, a quarter more while
// enhanced; 0 for any other item and for none.
float GetEnhancedItemRange(const CInventoryItem* item);
// Whether a game item or game count item is enhanced; false otherwise.
bool IsItemEnhanced(const CInventoryItem* item);

// Keeps the inventory bar of the player whose selection holds the holder in
// step after the holder's inventory changed. The selection and the bar belong
// to the game, which registers the refresh at start-up; nothing until then.
using HolderInventoryFocusRefresher = void (*)(CLayerPart* holder);
void SetHolderInventoryFocusRefresher(HolderInventoryFocusRefresher refresher);
HolderInventoryFocusRefresher GetHolderInventoryFocusRefresher();
void RefreshHolderInventoryFocus(CLayerPart* holder);

// The engine's item classes that the game's items replace: from the game's
// start-up on, data naming one of them ends the program, as for any abstract
// class. The engine's own tests still make them.
void MarkEngineItemClassesAbstract();
