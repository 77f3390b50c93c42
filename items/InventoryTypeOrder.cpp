/*
 * Finds the n-th item of an inventory walked type by type. Each call sorts the types afresh, then
 * scans the whole inventory once for each type and counts matches until it reaches n, so nothing
 * is cached between calls.
 */
#include "items/InventoryTypeOrder.h"

#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "items/InventoryTypeDefinition.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
std::uint32_t SortPriority(int type)
{
  const auto* definition = dynamic_cast<const CInventoryTypeDefinition*>(GetInventoryTypeTable().GetEntry(type));
  // A type without a usable definition counts as priority 0 and so sorts among the lowest.
  return definition != nullptr ? definition->GetSortPriority() : 0;
}

// Every type of the list, the highest priority first; a stable order, so
// that equal priorities keep the list's order.
std::vector<int> TypesByPriority()
{
  const int count = GetInventoryTypeTable().GetEntryCount();
  std::vector<std::pair<std::uint32_t, int>> types;
  types.reserve(static_cast<std::size_t>(count));
  for (int type = 0; type < count; ++type) {
    types.emplace_back(SortPriority(type), type);
  }
  std::stable_sort(types.begin(), types.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<int> order;
  order.reserve(types.size());
  for (const auto& entry : types) {
    order.push_back(entry.second);
  }
  return order;
}

int TypeOf(const CInventoryItem* item)
{
  const CInventoryItemDefinition* definition = item != nullptr ? item->GetDefinition() : nullptr;
  // The -1 matches no type, since the list's types count from 0, so such an item is passed over.
  return definition != nullptr ? definition->GetInventoryType() : -1;
}
} // namespace

int GetItemIndexInTypeOrder(const CInventory* inventory, int n)
{
  if (inventory == nullptr || n < 0 || static_cast<std::uint32_t>(n) >= inventory->GetItemCount()) {
    return -1;
  }
  int position = 0;
  // With type 1 ranked above type 0 and items of types 0, 1, 0, the values 0, 1, 2 of n give the
  // inventory indices 1, 0, 2.
  for (int type : TypesByPriority()) {
    for (std::uint32_t i = 0; i < inventory->GetItemCount(); ++i) {
      if (TypeOf(inventory->GetItem(static_cast<int>(i))) != type) {
        continue;
      }
      if (position == n) {
        return static_cast<int>(i);
      }
      ++position;
    }
  }
  // Items of no listed type are never reached.
  return -1;
}
