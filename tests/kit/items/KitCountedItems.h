#pragma once
// The game items' tests write their item definitions into the data folder
// and hand counted items to a holder's inventory; the items suite and the
// scripting suite (whose holders are characters) share these steps.

#include "items/Inventory.h"
#include "items/orvane/OrvaneCountInventoryItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

// Writes "Inventory/Item Definitions/<name>.txt" of the current folder: the
// class line, then the property lines inside its block.
inline void WriteKitItemDefinition(const std::string& name, const std::string& className, const std::string& lines)
{
  const std::filesystem::path folder = std::filesystem::path("Inventory") / "Item Definitions";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / (name + ".txt"), std::ios::binary) << className << "\r\n{\r\n" << lines << "}\r\n";
}

// A counted game item of the definition's entry, with that many units.
inline std::unique_ptr<COrvaneCountInventoryItem> NewKitCountedItem(int definition, int units)
{
  auto item = std::make_unique<COrvaneCountInventoryItem>();
  item->ResetProperties();
  item->SetDefinitionIndex(definition);
  item->SetQuantity(units);
  return item;
}

// A counted item added to the inventory; the item as the inventory holds it.
inline COrvaneCountInventoryItem* GiveKitCountedItem(CInventory& inventory, int definition, int units,
                                                     bool consumeWhenEmpty)
{
  std::unique_ptr<COrvaneCountInventoryItem> item = NewKitCountedItem(definition, units);
  item->SetConsumeWhenEmpty(consumeWhenEmpty);
  COrvaneCountInventoryItem* held = item.get();
  EXPECT_TRUE(inventory.AddItem(item.release()));
  return held;
}
