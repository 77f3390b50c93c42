/*
 * Describes health packs in two ways: Render draws the healing of one pack, and GetDetailText
 * builds a line that stands for all held packs of one definition. Both take the amount from
 * HealAmount, so old-style items show the same fixed value in each. Both also report such items,
 * but only the drawing limits how often.
 */
#include "entities/HealthInventoryDetailRenderer.h"

#include "core/EngineState.h"
#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "core/RefString.h"
#include "entities/HealthItem.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/InventoryTypeOrder.h"
#include "items/StatsInventoryItem.h"

#include <cstdint>

IMPLEMENT_PERSISTENT(CHealthInventoryDetailRenderer, 1.0f, CInventoryDetailRenderer)

void CHealthInventoryDetailRenderer::DeclareProperties(CPropertyBuilder<CHealthInventoryDetailRenderer>&) {}

namespace
{
// Drawing runs every frame: the warning goes out on the first old-style
// pack drawn and on every 300th after it.
constexpr int kOldStyleDrawInterval = 300;
// Starts at the interval, so that the very first old-style draw already warns. The count is shared
// by all items and renderers.
int g_oldStyleDraws = kOldStyleDrawInterval;
// The constant exists to register the reset during static initialization; after an engine state
// reset the next old-style draw warns again.
const bool kOldStyleDrawsReset = AddEngineStateReset([] { g_oldStyleDraws = kOldStyleDrawInterval; });

void ReportOldStyle()
{
  if (CGameApplication* application = GetApplication()) {
    application->PrintMessage(CHealthInventoryDetailRenderer::kOldStyleText);
  }
}
} // namespace

float CHealthInventoryDetailRenderer::HealAmount(const CInventoryItem* item)
{
  const auto* pack = dynamic_cast<const CHealthItem*>(item);
  return pack != nullptr ? pack->GetNumHealth() : kOldStyleHealth;
}

void CHealthInventoryDetailRenderer::Render(const CInventoryItem* item, CFrameInterface* target, int x, int y,
                                            const CInventory*)
{
  if (item == nullptr) {
    return;
  }
  if (dynamic_cast<const CHealthItem*>(item) == nullptr) {
    // Draw 1 finds 300, warns and leaves the count at 1; draw 301 finds 300 again and warns.
    if (g_oldStyleDraws >= kOldStyleDrawInterval) {
      g_oldStyleDraws = 0;
      ReportOldStyle();
    }
    ++g_oldStyleDraws;
  }
  CRefString text;
  // %g drops trailing zeros, so 25.0 reads "+25" and 12.5 reads "+12.5".
  text.Format("Hit Points: +%g", static_cast<double>(HealAmount(item)));
  DrawCentred(target, FontNamed("Small Gold"), x + kTextOffsetX, y + kTextOffsetY, text.GetText());
}

bool CHealthInventoryDetailRenderer::IsListedEarlier(const CInventoryItem* item, const CInventory* inventory)
{
  // The loop ends at the item itself, at the end of the order or at an earlier item of the same
  // definition. For packs A, B and C of one definition, A meets itself first and is listed, while
  // B and C meet A and are hidden.
  for (int n = 0;; ++n) {
    const int index = GetItemIndexInTypeOrder(inventory, n);
    const CInventoryItem* held = index >= 0 ? inventory->GetItem(index) : nullptr;
    if (held == nullptr || held == item) {
      return false;
    }
    if (held->GetDefinitionIndex() == item->GetDefinitionIndex()) {
      return true;
    }
  }
}

CStatsInventoryItem* CHealthInventoryDetailRenderer::GetDetailText(const CInventoryItem* item,
                                                                   const CInventory* inventory)
{
  if (item == nullptr) {
    return nullptr;
  }
  if (dynamic_cast<const CHealthItem*>(item) == nullptr) {
    // Not limited by the draw count: each request for the line reports, even when the line is then
    // hidden.
    ReportOldStyle();
  }
  if (inventory != nullptr && IsListedEarlier(item, inventory)) {
    return HiddenRecord();
  }
  // Without an inventory the line counts the item itself.
  const int count = inventory != nullptr ? inventory->CountQuantity(item->GetDefinitionIndex())
                                         : (item->GetQuantity() < 0 ? 1 : item->GetQuantity());
  CRefString quantity;
  // The doubled percent sign prints a single one: a pack of 25 held three times reads "Heals 25%
  // (Qty 3)".
  quantity.Format("Heals %g%% (Qty %u)", static_cast<double>(HealAmount(item)), static_cast<unsigned>(count));
  return NewRecord(CStatsInventoryItem::CategoryGeneralItem, ItemName(item), CStatsInventoryItem::ColorBlue,
                   quantity.GetText(), CStatsInventoryItem::ColorBlue);
}
