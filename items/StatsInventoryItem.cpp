/*
 * Describes an item's line of text: a category, a label and a quantity, both texts with a color of
 * their own. The two lists supply the names that the enum properties offer for the stored values.
 */
#include "items/StatsInventoryItem.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CStatsInventoryItem, 1.0f, CPersistentObject)

namespace
{
CNamedList* CategoryList()
{
  // The record with the null name closes the table, so a new category belongs before it.
  static const SNamedRecord records[] = {{CStatsInventoryItem::CategoryGeneralItem, "General Item", nullptr},
                                         {CStatsInventoryItem::CategoryWeaponOrAmmo, "Weapon Or Ammo", nullptr},
                                         {CStatsInventoryItem::CategoryNotAnItem, "NOT AN ITEM", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

CNamedList* ColorList()
{
  static const SNamedRecord records[] = {{CStatsInventoryItem::ColorRed, "Red", nullptr},
                                         {CStatsInventoryItem::ColorYellow, "Yellow", nullptr},
                                         {CStatsInventoryItem::ColorGreen, "Green", nullptr},
                                         {CStatsInventoryItem::ColorBlue, "Blue", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}
} // namespace

void CStatsInventoryItem::DeclareProperties(CPropertyBuilder<CStatsInventoryItem>& p)
{
  using C = CStatsInventoryItem;
  // Property and class names are matched as text, so their spelling must stay as it is.
  p.LegacyName("CQopStatsInventoryItem");
  p.Enum("Item Catagory", &C::m_category, &CategoryList);
  p.String("Label Text", &C::m_labelText);
  p.Enum("Label Color", &C::m_labelColor, &ColorList);
  p.String("Quantity Text", &C::m_quantityText);
  p.Enum("Quantity Color", &C::m_quantityColor, &ColorList);
}

const CStatsInventoryItem& CStatsInventoryItem::NotAnItem()
{
  // Built on the first call and shared by all callers, who get a read-only reference and must not
  // delete it.
  static const CStatsInventoryItem record;
  return record;
}
