#pragma once
// Walking an inventory type by type: the inventory types ordered by
// descending "Sort Priority" (types of equal priority in list order), and
// within a type the items in inventory order.

class CInventory;

// The inventory index of the n-th item in that walk; -1 when n is not below
// the item count (or below 0).
int GetItemIndexInTypeOrder(const CInventory* inventory, int n);
