// The game's side of processes: a part entering a layer that offers both
// "Use" and "Item Use" hints at the item the second needs.

#include "game/Orvane.h"

#include "core/ObjectFileTable.h"
#include "items/Process.h"
#include "items/ProcessListAI.h"
#include "items/ProcessTypeListHolder.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"

#include <gtest/gtest.h>

namespace
{
// Process types "!None" 0, "Item Use" 1, "Scan" 2, "Use" 3; item
// definitions are named by index only.
class OrvaneProcessesTest : public ::testing::Test
{
protected:
  static constexpr int kItemUse = 1;
  static constexpr int kScan = 2;
  static constexpr int kUse = 3;

  void SetUp() override
  {
    const char* types[] = {"!None", "Item Use", "Scan", "Use"};
    GetProcessTypeTable().SetEntries(types, 4);
  }
  void TearDown() override { GetProcessTypeTable().SetEntries(nullptr, 0); }

  static CProcess* MakeProcess(int type, int selected, int inventory)
  {
    auto* process = new CProcess;
    process->SetProcessType(type);
    process->SetRequiredSelectedItem(selected);
    process->SetRequiredInventoryItem(inventory);
    return process;
  }
};

// The selected item first, else the inventory item; an "Item Use" that needs
// neither keeps the hint the map gave (9).
TEST_F(OrvaneProcessesTest, UseHintsAtTheItemItemUseNeeds)
{
  struct SCase {
    int selected;
    int inventory;
    int hint;
  } const cases[] = {{4, 7, 4}, {4, 0, 4}, {0, 7, 7}, {0, 0, 9}};
  for (const SCase& c : cases) {
    COrvane game;
    CLayer layer;
    CLayerPart part;
    auto* list = new CProcessListAI;
    CProcess* use = MakeProcess(kUse, 0, 0);
    use->SetHintItem(9);
    list->AddProcess(use);
    list->AddProcess(MakeProcess(kItemUse, c.selected, c.inventory));
    part.AddAI(list);
    game.PreparePartAfterLoad(&layer, &part);
    EXPECT_EQ(use->GetHintItem(nullptr), c.hint) << c.selected << " " << c.inventory;
  }
}

TEST_F(OrvaneProcessesTest, WithoutBothProcessesTheHintStays)
{
  COrvane game;
  CLayer layer;
  CLayerPart part;
  auto* list = new CProcessListAI;
  CProcess* use = MakeProcess(kUse, 0, 0);
  use->SetHintItem(9);
  list->AddProcess(use);
  list->AddProcess(MakeProcess(kScan, 4, 0));
  part.AddAI(list);
  game.PreparePartAfterLoad(&layer, &part);
  EXPECT_EQ(use->GetHintItem(nullptr), 9);
}
} // namespace
