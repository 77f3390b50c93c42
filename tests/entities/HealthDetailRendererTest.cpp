// The health packs' detail renderer: one line for all packs of a definition
// with their total, the others hidden, and the fixed heal of old-style items.

#include "entities/HealthInventoryDetailRenderer.h"
#include "entities/HealthItem.h"
#include "items/StatsInventoryItem.h"
#include "kit/items/KitDetailScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Two definitions share the same renderer text, so a test can tell grouping by definition from
// grouping by renderer.
class HealthDetailRendererTest : public CKitDetailScene
{
protected:
  void SetUp() override
  {
    CKitDetailScene::SetUp();
    // The definition files must be written before LoadDefinitions reads them.
    const std::string renderer =
        "\tInventory Type=Secondary\n\tDetail Renderer=CHealthInventoryDetailRenderer\n\t{\n\t}\n";
    WriteDefinition("!None", "");
    WriteDefinition("Medical/Pack", renderer);
    WriteDefinition("Medical/Salve", renderer);
    LoadDefinitions();
  }

  // Each call makes a separate item held in m_holder's inventory, with its own heal amount.
  CHealthItem* HoldPack(const char* definition, float heals)
  {
    auto* pack = Hold(NewItem<CHealthItem>(definition));
    pack->SetNumHealth(heals);
    return pack;
  }
};

TEST_F(HealthDetailRendererTest, ThreePacksOfOneKindMakeOneLineWithTheirCount)
{
  CHealthItem* first = HoldPack("Medical/Pack", 10.0f);
  // The salve sits between the packs and must not be counted: the line below expects Qty 3, not 4.
  HoldPack("Medical/Salve", 25.0f);
  CHealthItem* second = HoldPack("Medical/Pack", 10.0f);
  CHealthItem* third = HoldPack("Medical/Pack", 10.0f);
  std::unique_ptr<CStatsInventoryItem> line(first->GetDetailText(first, &m_holder.inventory));
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line->GetLabelText(), "Pack");
  // The percentage is one pack's heal, 10, and not the sum of 30; only the quantity covers all
  // three.
  EXPECT_STREQ(line->GetQuantityText(), "Heals 10% (Qty 3)");
  EXPECT_EQ(second->GetDetailText(second, &m_holder.inventory), nullptr);
  EXPECT_EQ(third->GetDetailText(third, &m_holder.inventory), nullptr);
  ExpectView(*first,
             {{CInventoryDetailRenderer::kTextOffsetX, CInventoryDetailRenderer::kTextOffsetY, "Hit Points: +10"}});
}

TEST_F(HealthDetailRendererTest, AnOldStyleItemHealsFortyPoints)
{
  // A plain CInventoryItem has no heal amount set here, so the expected 40 comes from the
  // renderer, although the definition is the same as the packs'.
  auto* old = Hold(NewItem<CInventoryItem>("Medical/Pack"));
  ExpectView(*old,
             {{CInventoryDetailRenderer::kTextOffsetX, CInventoryDetailRenderer::kTextOffsetY, "Hit Points: +40"}});
  std::unique_ptr<CStatsInventoryItem> line(old->GetDetailText(old, nullptr));
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line->GetQuantityText(), "Heals 40% (Qty 1)") << "without an inventory the item counts itself";
}
} // namespace
