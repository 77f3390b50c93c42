/*
 * Turns a weapon item into text in two forms: lines drawn straight into a frame, and a record
 * holding a label, a quantity line and their colours. Both begin with the item's definition, give
 * up when there is none, and then branch on whether the weapon uses ammunition or energy.
 * Ammunition counts come from the inventory passed in, and the shots of an energy weapon from the
 * battery found there. The two forms share the damage text, but the colour that warns of a low
 * supply goes into the record alone.
 */
#include "items/WeaponInventoryDetailRenderer.h"

#include "core/FloatConversion.h"
#include "core/PropertyBuilder.h"
#include "core/RefString.h"
#include "graphics/Model.h"
#include "items/BatteryInventoryItem.h"
#include "items/ChargerInventoryItem.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "items/StatsInventoryItem.h"

IMPLEMENT_PERSISTENT(CWeaponInventoryDetailRenderer, 1.0f, CInventoryDetailRenderer)

void CWeaponInventoryDetailRenderer::DeclareProperties(CPropertyBuilder<CWeaponInventoryDetailRenderer>& p)
{
  p.Int("Warn Getting Low Threshold", &CWeaponInventoryDetailRenderer::m_warnThreshold, 5);
}

CWeaponInventoryDetailRenderer::CWeaponInventoryDetailRenderer()
{
  ResetProperties();
}

namespace
{
// The full entry name of a definition in the table.
const char* DefinitionEntryName(int index)
{
  // The index is checked against the table before the lookup, and a missing name becomes an empty
  // string, because the callers pass the result straight to a %s format.
  CObjectFileTable& table = GetInventoryDefinitionTable();
  const char* name = index >= 0 && index < table.GetEntryCount() ? table.GetName(index) : nullptr;
  return name != nullptr ? name : "";
}

int CountHeld(const CInventory* inventory, int definitionIndex)
{
  return inventory != nullptr ? inventory->CountQuantity(definitionIndex) : 0;
}
} // namespace

std::string CWeaponInventoryDetailRenderer::DamageText(const CInventoryItemDefinition& definition)
{
  // A projectile model number of 0 stands for no model, so the table is not asked. The empty text
  // returned then makes GetDetailText leave the damage part out.
  const CModel* model =
      definition.GetProjectileModel() != 0 ? GetModelTable().GetModel(definition.GetProjectileModel()) : nullptr;
  if (model == nullptr) {
    return std::string();
  }
  const double collide = model->GetCollideDamage();
  const double radial = model->GetExplosionRadialDamage();
  CRefString text;
  // The upper figure is the sum of both damages: 10 on collision and 5 radial give "Damage:
  // 10-15". A radial damage below 1 is dropped, so 10 and 0.5 give "Damage: 10".
  if (radial >= 1.0) {
    text.Format("Damage: %g-%g", collide, collide + radial);
  } else {
    text.Format("Damage: %g", collide);
  }
  return text.GetText();
}

void CWeaponInventoryDetailRenderer::Render(const CInventoryItem* item, CFrameInterface* target, int x, int y,
                                            const CInventory* inventory)
{
  const CInventoryItemDefinition* definition = item != nullptr ? item->GetDefinition() : nullptr;
  if (definition == nullptr) {
    return;
  }
  CRefString text;
  CFont* font = nullptr;
  if (definition->UsesAmmunition()) {
    const int ammunition = definition->GetAmmunition();
    // A thrown weapon is its own ammunition and names no other.
    if (ammunition != item->GetDefinitionIndex()) {
      text.Format("Ammo: %s", DefinitionEntryName(ammunition));
    }
    const int held = CountHeld(inventory, ammunition);
    // Empty text here means a thrown weapon, so holding 3 reads "Quantity: 3". In the other case
    // the "Ammo: " prefix keeps the text non-empty even if the entry name is empty, and " 3" is
    // appended.
    text.AppendFormat(text.GetLength() == 0 ? "Quantity: %d" : " %d", held);
    font = FontNamed("Small Green");
  } else {
    text.Format("Energy: %d MJ", TruncateToInt(definition->GetEnergy()));
    font = FontNamed("Small Blue");
  }
  DrawCentred(target, font, x + kAmmoOffsetX, y + kTextOffsetY, text.GetText());
  DrawCentred(target, FontNamed("Small Red"), x + kDamageOffsetX, y + kTextOffsetY, DamageText(*definition));
}

int CWeaponInventoryDetailRenderer::EnergyShotsLeft(float energyPerShot, const CInventory* inventory) const
{
  const CBatteryInventoryItem* battery = inventory != nullptr ? inventory->FindBatteryItem() : nullptr;
  if (battery == nullptr) {
    return 0;
  }
  const auto* charger = inventory->FindItemOfClass(CChargerInventoryItem::GetStaticClassInfo());
  const CInventoryItemDefinition* chargerDefinition = charger != nullptr ? charger->GetDefinition() : nullptr;
  const double bonus =
      chargerDefinition != nullptr ? static_cast<double>(chargerDefinition->GetEnergy()) * m_warnThreshold : 0.0;
  // The energy per shot is expected to be negative, which makes -energyPerShot the cost. A battery
  // that cannot pay for one shot gives 0, whatever the charger could add.
  if (battery->GetCurrentCharge() < -energyPerShot) {
    return 0;
  }
  // A charge of 23 without a charger, at -5 per shot, gives 23 / 5 = 4.6 and so 4 shots. The
  // divisor must not be 0, which the caller ensures.
  return TruncateToInt(-(battery->GetCurrentCharge() + bonus) / energyPerShot);
}

// With a threshold of 5, 6 uses are green while 5 down to 1 are yellow.
int CWeaponInventoryDetailRenderer::ColorForUses(int uses) const
{
  if (uses > m_warnThreshold) {
    return CStatsInventoryItem::ColorGreen;
  }
  // A count below 0 (an energy stored positive by mistake) is as empty as 0.
  return uses > 0 ? CStatsInventoryItem::ColorYellow : CStatsInventoryItem::ColorRed;
}

CStatsInventoryItem* CWeaponInventoryDetailRenderer::GetDetailText(const CInventoryItem* item,
                                                                   const CInventory* inventory)
{
  const CInventoryItemDefinition* definition = item != nullptr ? item->GetDefinition() : nullptr;
  if (definition == nullptr) {
    return nullptr;
  }
  CRefString quantity;
  int color = CStatsInventoryItem::ColorGreen;
  if (definition->UsesAmmunition()) {
    const int ammunition = definition->GetAmmunition();
    const int held = CountHeld(inventory, ammunition);
    if (ammunition == item->GetDefinitionIndex()) {
      quantity.Format("Qty %u", static_cast<unsigned>(held));
    } else {
      quantity.Format("Ammo: %s (%u)", DefinitionEntryName(ammunition), static_cast<unsigned>(held));
    }
    color = ColorForUses(held);
  } else {
    const float energy = definition->GetEnergy();
    quantity.Format("Energy: %d MJ", TruncateToInt(-energy));
    // An energy of 0 would be a division by zero in EnergyShotsLeft, so such a weapon keeps the
    // green set above, with or without a battery.
    if (energy != 0.0f) {
      color = ColorForUses(EnergyShotsLeft(energy, inventory));
    }
  }
  const std::string damage = DamageText(*definition);
  if (!damage.empty()) {
    quantity.AppendFormat("    %s", damage.c_str());
  }
  return NewRecord(CStatsInventoryItem::CategoryWeaponOrAmmo, ItemName(item), CStatsInventoryItem::ColorBlue,
                   quantity.GetText(), color);
}
