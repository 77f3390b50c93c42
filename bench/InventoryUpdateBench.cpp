// One inventory step for 200 characters of 20 items each: CInventory::Update
// (every item's reuse delay counted down, the focus record of its type
// advanced, the disposed items deleted) beside a plain loop over a
// std::vector<float> of the same 4,000 delays doing the same countdown.
// Every item runs a delay too long to end while measured; with the argument
// 1 every character has a focus change of "Primary" pending that never
// completes, so the focus records advance every round too (the worst step),
// with 0 none is pending (most steps of play).
// Measured (load average 28 on 8 cores, medians of 5 pinned to two cores):
// about 13 ns an item with no change pending and 30 ns with one pending in
// every inventory, against about 0.65 ns for the plain loop: 20x and 47x, the
// goal of 3x missed. Reaching each item through RTTI took 21 and 55 ns (30x
// and 82x on the same machine); the item is now found through the class
// records. What is left: the items are separate heap objects reached
// through their array and a virtual call, and a pending change looks up
// every item's type through its definition; the plain loop streams one
// packed array.
// Measured again (one core of a loaded machine, medians of 3): 52.7 us
// (0) and 139 us (1) of processor time against 2.6 us, 20x and 53x. A
// profile of the settled step: a quarter goes to the class check of each
// item, which is the first touch of its heap object and so its cache miss;
// a sixth to asking, once per item, whether any focus change is pending
// (the answer can only change inside an item's update); a sixth to the
// virtual update itself; the rest is the loop over the object array. With a
// change pending, the per-item type lookup (definition table entry, its
// class check, the type table, the focus record) is two thirds of the step.
// Reaching 3x needs the delays packed apart from the item objects.
// Measured with the delays packed in each inventory (one core of a machine
// at load 28, medians of 5, processor time): 5.6 us (0) and 56.3 us (1)
// against 1.58 us, 3.55x and 35.7x (38.1 us and 88.0 us before, in the same
// run). What is left of the settled step is per inventory: the check that
// the links match the item list, the call, and five separate blocks read;
// with a change pending, each item's type through its definition.
// Measured with the delays four to a cache line beside their items' types
// and a pending change advanced by the count of its type (core 4 of a
// machine at load 26-32, medians of 5, processor time): 3.91 us (0) and
// 11.4 us (1) against 1.48 us, 2.65x and 7.74x (5.75 us and 62.1 us before,
// in the same run); callgrind counts 331 and 610 instructions an inventory
// step (421 and 3,815 before). Left with a change pending: its elapsed time
// is added once per item of its type, one dependent addition after another.
// Now a change advances by its type's count of steps in a few operations
// when every addition provably rounds alike (CRepeatedSum; else in turn, to
// the same bit), the type counts are kept when the types are read, the
// links compare and the delays count down four to a vector operation, and
// the disposed list is left alone when empty: callgrind counts 171 and 306
// instructions an inventory step (334 and 614 before, same build flags);
// core 7 of a machine at load 35, medians of 5, processor time: 2.21 us (0)
// and 3.06 us (1) against 1.46 us, 1.5x and 2.1x.

#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kCharacters = 200;
constexpr int kItemsEach = 20;
constexpr float kStep = 1.0f / 30.0f;
// Seconds: no delay or focus change ends while measured.
constexpr float kLongDelay = 1.0e6f;

struct SInventories {
  std::vector<std::unique_ptr<CInventory>> inventories;
  std::vector<float> delays;

  explicit SInventories(bool focusPending)
  {
    // The definitions are files, as the game reads them: "Primary" and
    // "Secondary" weapons and plain items of no type.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrel_inventory_bench";
    std::filesystem::create_directories(folder / "Inventory" / "Item Definitions");
    std::filesystem::current_path(folder);
    const char* const definitions[][2] = {
        {"!None", "None"}, {"Gun", "Primary"}, {"Rifle", "Primary"}, {"Grenade", "Secondary"}, {"Medkit", "None"}};
    for (const auto& definition : definitions) {
      std::ofstream file(folder / "Inventory" / "Item Definitions" / (std::string(definition[0]) + ".txt"));
      file << "CInventoryItemDefinition\r\n{\r\n\tInventory Type=" << definition[1] << "\r\n}\r\n";
    }
    const char* const types[] = {"None", "Primary", "Secondary"};
    GetInventoryTypeTable().SetEntries(types, 3);
    if (LoadInventoryDefinitions() != 5) {
      std::fprintf(stderr, "the definitions did not load\n");
      std::abort();
    }
    for (int c = 0; c < kCharacters; ++c) {
      auto inventory = std::make_unique<CInventory>();
      inventory->ResetProperties();
      for (int i = 0; i < kItemsEach; ++i) {
        auto* item = new CInventoryItem();
        item->ResetProperties();
        item->SetDefinitionIndex(1 + i % 4);
        inventory->AddItem(item);
      }
      inventories.push_back(std::move(inventory));
    }
    for (auto& inventory : inventories) {
      for (int i = 0; i < kItemsEach; ++i) {
        inventory->GetItem(i)->SetCurrentDelay(kLongDelay);
      }
      inventory->Update(nullptr, 0.0f);
      if (focusPending) {
        inventory->SetFocus(0, 1, kLongDelay);
      }
    }
    delays.assign(kCharacters * kItemsEach, kLongDelay);
  }
};

SInventories& Inventories(bool focusPending)
{
  static SInventories pending(true);
  static SInventories settled(false);
  return focusPending ? pending : settled;
}

// Both sides must leave the same delays, some ending, before their times
// mean anything.
bool CountdownsAgree()
{
  CInventory inventory;
  inventory.ResetProperties();
  std::vector<float> plain;
  for (int i = 0; i < kItemsEach; ++i) {
    auto* item = new CInventoryItem();
    item->ResetProperties();
    item->SetDefinitionIndex(1 + i % 4);
    inventory.AddItem(item);
    plain.push_back(0.01f * static_cast<float>(i * i));
    item->SetCurrentDelay(plain.back());
  }
  for (int round = 0; round < 3; ++round) {
    inventory.Update(nullptr, kStep);
    for (float& delay : plain) {
      delay = delay < kStep ? 0.0f : delay - kStep;
    }
  }
  for (int i = 0; i < kItemsEach; ++i) {
    if (inventory.GetItem(i)->GetReuseDelay() != plain[static_cast<std::size_t>(i)]) {
      return false;
    }
  }
  return true;
}

void InventoryUpdateStep(benchmark::State& state)
{
  SInventories& scene = Inventories(state.range(0) != 0);
  if (!CountdownsAgree()) {
    state.SkipWithError("the countdowns disagree");
    return;
  }
  for (auto _ : state) {
    for (auto& inventory : scene.inventories) {
      inventory->Update(nullptr, kStep);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCharacters * kItemsEach);
}
BENCHMARK(InventoryUpdateStep)->Arg(0)->Arg(1);

void PlainVectorCountdown(benchmark::State& state)
{
  SInventories& scene = Inventories(false);
  for (auto _ : state) {
    for (float& delay : scene.delays) {
      delay = delay < kStep ? 0.0f : delay - kStep;
    }
    benchmark::DoNotOptimize(scene.delays.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCharacters * kItemsEach);
}
BENCHMARK(PlainVectorCountdown);

} // namespace
