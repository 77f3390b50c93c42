/*
 * Turns inventory items into short texts, either drawn beside the item by Render or returned as a
 * statistics record by GetDetailText. Each renderer checks the item first, since a null or
 * unsuitable one must draw nothing and yield no record. The quantity or charge rate is then
 * formatted by the small helpers and passed to DrawCentred or NewRecord, which come from outside
 * this code. Only the count renderer has properties; the others use fixed fonts and wording.
 */
#include "items/CountInventoryDetailRenderer.h"

#include "core/FloatConversion.h"
#include "core/LineTextFormat.h"
#include "core/PropertyBuilder.h"
#include "graphics/Font.h"
#include "graphics/Model.h"
#include "items/AmmunitionInventoryItem.h"
#include "items/CountInventoryItem.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItemDefinition.h"
#include "items/MineralInventoryItem.h"
#include "items/StatsInventoryItem.h"

IMPLEMENT_PERSISTENT(CCountInventoryDetailRenderer, 1.0f, CInventoryDetailRenderer)
IMPLEMENT_PERSISTENT(CAmmunitionInventoryDetailRenderer, 1.0f, CInventoryDetailRenderer)
IMPLEMENT_PERSISTENT(CMineralInventoryDetailRenderer, 1.0f, CInventoryDetailRenderer)
IMPLEMENT_PERSISTENT(CChargerInventoryDetailRenderer, 1.0f, CInventoryDetailRenderer)

namespace
{
CNamedList* GetDetailFontList()
{
  return &GetFontTable();
}

// The result is a string of its own, because the formatted buffer ends with this function. The
// format must hold exactly one integer conversion.
std::string Printed(const char* format, int value)
{
  CRefString text;
  text.Format(format, value);
  return text.GetText();
}

// The plural rule of the mineral lines: the quantity as an unsigned number above 1.
const char* PluralS(int quantity)
{
  // 0 and 1 give no "s", while a negative quantity becomes a huge unsigned number and does.
  return static_cast<unsigned>(quantity) > 1u ? "s" : "";
}

// The format must take the number first and the plural ending second: quantity 5 gives "5
// Kilograms", 1 gives "1 Kilogram" and 0 gives "0 Kilogram".
std::string Kilograms(const char* format, int quantity)
{
  CRefString text;
  text.Format(format, quantity, PluralS(quantity));
  return text.GetText();
}

// The fraction is dropped, not rounded, so an energy of 7.8 shows as 7. An item without a
// definition counts as 0. The item itself must not be null.
int ChargeRate(const CInventoryItem* item)
{
  const CInventoryItemDefinition* definition = item->GetDefinition();
  return definition != nullptr ? TruncateToInt(definition->GetEnergy()) : 0;
}

// Accepts null and answers false, so callers can use one test for both a missing item and one of
// the wrong class.
bool ItemIsKindOf(const CInventoryItem* item, const CClassInfo* info)
{
  return item != nullptr && item->IsKindOf(info);
}
} // namespace

void CCountInventoryDetailRenderer::DeclareProperties(CPropertyBuilder<CCountInventoryDetailRenderer>& p)
{
  using C = CCountInventoryDetailRenderer;
  p.String("Format", &C::m_format, "Items: %d");
  auto* font = new CIndexEnumProperty("Font", CFieldAccess::Of(&C::m_font), 4, &GetDetailFontList, 1, true);
  font->SetDefaultMayBeMissing(true);
  p.AddDescriptor(font);
}

void CAmmunitionInventoryDetailRenderer::DeclareProperties(CPropertyBuilder<CAmmunitionInventoryDetailRenderer>&) {}
void CMineralInventoryDetailRenderer::DeclareProperties(CPropertyBuilder<CMineralInventoryDetailRenderer>&) {}
void CChargerInventoryDetailRenderer::DeclareProperties(CPropertyBuilder<CChargerInventoryDetailRenderer>&) {}

CCountInventoryDetailRenderer::CCountInventoryDetailRenderer()
{
  // The starting format and font are declared with the properties, so a change of default belongs
  // in DeclareProperties.
  ResetProperties();
}

std::string CCountInventoryDetailRenderer::FormatCount(int quantity) const
{
  // The format is a property and so comes from data, unlike the literals given to Printed. It is
  // passed with a typed argument list of one integer; the default format turns a quantity of 12
  // into "Items: 12".
  const SLineTextArgument argument{'d', quantity, nullptr};
  return FormatLineText(m_format.GetText(), &argument, 1);
}

void CCountInventoryDetailRenderer::Render(const CInventoryItem* item, CFrameInterface* target, int x, int y,
                                           const CInventory*)
{
  if (!ItemIsKindOf(item, CCountInventoryItem::GetStaticClassInfo())) {
    return;
  }
  CFontTable& fonts = GetFontTable();
  // An index outside the table, negative ones included, falls back to the first font.
  CFont* font = m_font >= 0 && m_font < fonts.GetEntryCount() ? fonts.GetFont(m_font) : fonts.GetFont(0);
  DrawCentred(target, font, x + kTextOffsetX, y + kTextOffsetY, FormatCount(item->GetQuantity()));
}

CStatsInventoryItem* CCountInventoryDetailRenderer::GetDetailText(const CInventoryItem* item, const CInventory*)
{
  if (!ItemIsKindOf(item, CCountInventoryItem::GetStaticClassInfo())) {
    return nullptr;
  }
  return NewRecord(CStatsInventoryItem::CategoryGeneralItem, ItemName(item), CStatsInventoryItem::ColorBlue,
                   FormatCount(item->GetQuantity()), CStatsInventoryItem::ColorBlue);
}

void CAmmunitionInventoryDetailRenderer::Render(const CInventoryItem* item, CFrameInterface* target, int x, int y,
                                                const CInventory*)
{
  if (ItemIsKindOf(item, CAmmunitionInventoryItem::GetStaticClassInfo())) {
    DrawCentred(target, FontNamed("Small Green"), x + kTextOffsetX, y + kTextOffsetY,
                Printed("Rounds: %d", item->GetQuantity()));
  }
}

// Hides the ammunition when a held weapon can fire it, and otherwise reports it as rounds without
// a gun. The weapon search comes before the class test, so it applies to an item of any class.
CStatsInventoryItem* CAmmunitionInventoryDetailRenderer::GetDetailText(const CInventoryItem* item,
                                                                       const CInventory* inventory)
{
  if (item == nullptr) {
    return nullptr;
  }
  // A null inventory skips the search, which leaves the item treated as having no gun.
  for (std::uint32_t i = 0; inventory != nullptr && i < inventory->GetItemCount(); ++i) {
    const CInventoryItem* held = inventory->GetItem(static_cast<int>(i));
    const CInventoryItemDefinition* definition = held != nullptr ? held->GetDefinition() : nullptr;
    // UsesAmmunition is asked first, so the ammunition index of an item that fires nothing is
    // never compared. The match is by definition index: any held item whose definition names this
    // one is enough.
    if (definition != nullptr && definition->UsesAmmunition() &&
        definition->GetAmmunition() == item->GetDefinitionIndex()) {
      return HiddenRecord();
    }
  }
  // This accepts any count item, which is wider than the ammunition class Render insists on.
  if (!ItemIsKindOf(item, CCountInventoryItem::GetStaticClassInfo())) {
    return nullptr;
  }
  CRefString quantity;
  // An item named "Shells" with 30 left reads "Shells Rounds: 30", with the missing gun as the
  // record's heading.
  quantity.Format("%s Rounds: %d", ItemName(item).c_str(), item->GetQuantity());
  return NewRecord(CStatsInventoryItem::CategoryWeaponOrAmmo, "(no gun availible)", CStatsInventoryItem::ColorRed,
                   quantity.GetText(), CStatsInventoryItem::ColorBlue);
}

void CMineralInventoryDetailRenderer::Render(const CInventoryItem* item, CFrameInterface* target, int x, int y,
                                             const CInventory*)
{
  if (ItemIsKindOf(item, CMineralInventoryItem::GetStaticClassInfo())) {
    DrawCentred(target, FontNamed("Small Gold"), x + kTextOffsetX, y + kTextOffsetY,
                Kilograms("%d Kilogram%s", item->GetQuantity()));
  }
}

CStatsInventoryItem* CMineralInventoryDetailRenderer::GetDetailText(const CInventoryItem* item, const CInventory*)
{
  if (item == nullptr) {
    return nullptr;
  }
  // The deposits are minerals found on the map, never carried stock.
  CObjectFileTable& definitions = GetInventoryDefinitionTable();
  // Items are recognised by the index of their definition, looked up by name on each call, so
  // renaming either definition in the data would stop it from being hidden.
  const int index = item->GetDefinitionIndex();
  const int ore = definitions.Find("Ore Deposits");
  const int crystals = definitions.Find("Crystals");
  // A negative result from Find is ruled out before comparing, or a name absent from the table
  // could match an item whose own index is negative.
  if ((ore >= 0 && index == ore) || (crystals >= 0 && index == crystals)) {
    return HiddenRecord();
  }
  // Reached only after the deposit test, so a deposit gets the hidden record even if it is not a
  // count item.
  if (!ItemIsKindOf(item, CCountInventoryItem::GetStaticClassInfo())) {
    return nullptr;
  }
  // The record uses the short unit: quantity 3 gives "3 Kgs", where Render writes "3 Kilograms".
  return NewRecord(CStatsInventoryItem::CategoryGeneralItem, ItemName(item), CStatsInventoryItem::ColorBlue,
                   Kilograms("%d Kg%s", item->GetQuantity()), CStatsInventoryItem::ColorBlue);
}

// Unlike the other renderers, this one tests only for null and not for a class: the rate is read
// from the definition, which any item can have.
void CChargerInventoryDetailRenderer::Render(const CInventoryItem* item, CFrameInterface* target, int x, int y,
                                             const CInventory*)
{
  if (item != nullptr) {
    DrawCentred(target, FontNamed("Small Blue"), x + kTextOffsetX, y + kTextOffsetY,
                Printed("Charge Rate: %d MJ Per Second", ChargeRate(item)));
  }
}

// Shows the same truncated rate as Render with a shorter unit, so the two texts agree on the
// number. An item without a definition still gets a record, with rate 0.
CStatsInventoryItem* CChargerInventoryDetailRenderer::GetDetailText(const CInventoryItem* item, const CInventory*)
{
  if (item == nullptr) {
    return nullptr;
  }
  return NewRecord(CStatsInventoryItem::CategoryGeneralItem, ItemName(item), CStatsInventoryItem::ColorBlue,
                   Printed("Charge Rate: %d MJ/s", ChargeRate(item)), CStatsInventoryItem::ColorBlue);
}
