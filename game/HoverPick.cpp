/*
 * Finds the part under a point by running two kinds of search over two lists of draw items. Pick
 * tries the character search on both lists before the search for any entity, so a character wins
 * over other entities however they are stacked. Both searches are static and keep no state.
 */
#include "game/HoverPick.h"

#include "entities/EntityWalking.h"
#include "kernel/DrawItem.h"
#include "kernel/EntityBase.h"

const SPickOffset CHoverPick::kOffsets[kOffsetCount] = {{0, 0},  {0, -1}, {-1, 0}, {1, 0}, {-1, -1},
                                                        {1, -1}, {-1, 1}, {0, 1},  {1, 1}};

bool CHoverPick::IsHitTestable(const CDrawItem* item)
{
  return item != nullptr && !item->IsShadow();
}

CLayerPart* CHoverPick::Pick(int x, int y, const std::vector<CDrawItem*>& first,
                             const std::vector<CDrawItem*>& second) const
{
  // The pass is the outer loop, so a character one pixel aside beats another entity straight under
  // the point. Passes 0 to 3 read second, first, second, first; the first two look for characters.
  for (int pass = 0; pass < kPassCount; ++pass) {
    const std::vector<CDrawItem*>& list = pass % 2 == 0 ? second : first;
    const bool characters = pass < 2;
    for (const SPickOffset& offset : kOffsets) {
      CLayerPart* part = characters ? PickHoverCharacter(x + offset.dx, y + offset.dy, list)
                                    : PickHoverTarget(x + offset.dx, y + offset.dy, list);
      if (part != nullptr) {
        return part;
      }
    }
  }
  return nullptr;
}

CLayerPart* CHoverPick::PickHoverTarget(int x, int y, const std::vector<CDrawItem*>& list)
{
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    CDrawItem* item = *it;
    if (IsHitTestable(item) && item->HitTest(x, y)) {
      // The topmost hit settles it: an owner that is no entity gives null and hides whatever lies
      // below it in this list.
      return dynamic_cast<CEntityBase*>(item->GetOwner()) != nullptr ? item->GetOwner() : nullptr;
    }
  }
  return nullptr;
}

CLayerPart* CHoverPick::PickHoverCharacter(int x, int y, const std::vector<CDrawItem*>& list)
{
  // A first version: parts carrying a process list count as characters too
  // once the item processes exist.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    CDrawItem* item = *it;
    if (IsHitTestable(item) && item->HitTest(x, y) && dynamic_cast<CEntityWalking*>(item->GetOwner()) != nullptr) {
      return item->GetOwner();
    }
  }
  return nullptr;
}
