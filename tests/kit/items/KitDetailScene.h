#pragma once
// The tables the item detail renderers read, filled for one test in a fresh
// folder at 16 bits: the pattern fonts of the decoration scene, the item
// types "None", "Primary" (sort priority 5) and "Secondary" (9) read from
// files, and item definitions written by the test. A rendered detail view
// is compared with the expected lines drawn by the same font, so a test
// reads as the texts and places it expects.

#include "kit/ui/NernieScene.h"

#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "kernel/LayerPart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// One line a detail view is expected to draw, centred on (x, y) from the view's corner.
struct SKitDetailLine {
  int x;
  int y;
  std::string text;
};

class CKitDetailScene : public CNernieScene
{
protected:
  static constexpr int kViewWidth = 240;
  static constexpr int kViewHeight = 130;

  // A part that holds an inventory, as characters do.
  class CHolder : public CLayerPart
  {
  public:
    CInventory* GetInventory() override { return &inventory; }
    CInventory inventory;
  };

  void SetUp() override
  {
    CNernieScene::SetUp();
    WriteFile("Inventory/Item Types/None.txt", "CInventoryTypeDefinition\n{\n}\n");
    WriteFile("Inventory/Item Types/Primary.txt", "CInventoryTypeDefinition\n{\n\tSort Priority=5\n}\n");
    WriteFile("Inventory/Item Types/Secondary.txt", "CInventoryTypeDefinition\n{\n\tSort Priority=9\n}\n");
    ASSERT_EQ(LoadInventoryTypeList(), 3);
    m_holder.inventory.ResetProperties();
  }

  // "Inventory/Item Definitions/<name>.txt" of the class with the lines given
  // ("\t<Property>=<value>\n" each); LoadDefinitions reads them all.
  static void WriteDefinition(const std::string& name, const std::string& lines,
                              const char* className = "CInventoryItemDefinition")
  {
    WriteFile("Inventory/Item Definitions/" + name + ".txt", std::string(className) + "\n{\n" + lines + "}\n");
  }
  static void LoadDefinitions() { LoadInventoryDefinitions(); }
  static int Definition(const char* name) { return GetInventoryDefinitionTable().Find(name); }

  // A new item of the class and definition, its properties reset.
  template <class Item> static Item* NewItem(const char* definition)
  {
    auto* item = new Item();
    item->ResetProperties();
    item->SetDefinitionIndex(Definition(definition));
    return item;
  }
  // Adds the item to the holder's inventory and answers it.
  template <class Item> Item* Hold(Item* item)
  {
    m_holder.inventory.AddItem(item);
    return item;
  }

  // The item's detail view drawn by its definition's renderer.
  void RenderView(const CInventoryItem& item, CFrame& view, const CInventory* inventory)
  {
    view.Create(kViewWidth, kViewHeight, 16);
    view.Clear();
    item.RenderDetail(&view, 0, 0, inventory);
  }

  // The same view drawn from the expected lines.
  static void DrawLines(CFrame& view, const std::vector<SKitDetailLine>& lines)
  {
    view.Create(kViewWidth, kViewHeight, 16);
    view.Clear();
    CFont* font = GetFontTable().FindFontOrFirst("Small Blue");
    for (const SKitDetailLine& line : lines) {
      font->DrawString(&view, line.x, line.y, line.text.c_str(), 1);
    }
  }

  static bool SamePixels(CFrame& a, CFrame& b)
  {
    for (int y = 0; y < kViewHeight; ++y) {
      if (std::memcmp(a.GetPixelAddress(0, y), b.GetPixelAddress(0, y), kViewWidth * 2) != 0) {
        return false;
      }
    }
    return true;
  }

  void ExpectView(const CInventoryItem& item, const std::vector<SKitDetailLine>& lines,
                  const CInventory* inventory = nullptr)
  {
    CFrame drawn;
    CFrame expected;
    RenderView(item, drawn, inventory != nullptr ? inventory : &m_holder.inventory);
    DrawLines(expected, lines);
    EXPECT_TRUE(SamePixels(drawn, expected)) << "expected \"" << (lines.empty() ? "" : lines[0].text) << "\"";
  }

  CHolder m_holder;
};
