/*
 * Declares the stored properties of an inventory type and works out the order in which types are
 * displayed. GetInventoryTypeDisplayOrder collects the table's types, and
 * OrderInventoryTypesForDisplay sorts their indices, leaving the types themselves in place.
 */
#include "items/InventoryTypeDefinition.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "items/InventoryDefinitionTables.h"

IMPLEMENT_PERSISTENT(CInventoryTypeDefinition, 4.0f, CPersistentObject)

CNamedList* GetHorizontalJustifyList()
{
  // The numbers are the values the justify field stores, and the record with a null name ends the
  // table. Both objects are static because the caller keeps only a pointer.
  static const SNamedRecord records[] = {
      {0, "Left", nullptr}, {1, "Center", nullptr}, {2, "Right", nullptr}, {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

CNamedList* GetVerticalJustifyList()
{
  static const SNamedRecord records[] = {
      {0, "Top", nullptr}, {1, "Center", nullptr}, {2, "Bottom", nullptr}, {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

CInventoryTypeDefinition::CInventoryTypeDefinition() = default;

CInventoryTypeDefinition::~CInventoryTypeDefinition() = default;

void CInventoryTypeDefinition::DeclareProperties(CPropertyBuilder<CInventoryTypeDefinition>& p)
{
  using C = CInventoryTypeDefinition;
  p.Unsigned("X HUD Position", &C::m_xHudPosition, 0);
  p.Enum("X HUD Screen Justify", &C::m_xHudJustify, &GetHorizontalJustifyList, "Left");
  p.Unsigned("Y HUD Position", &C::m_yHudPosition, 0);
  p.Enum("Y HUD Screen Justify", &C::m_yHudJustify, &GetVerticalJustifyList, "Top");
  p.Bit("Render In HUD", &C::m_hudFlags, kRenderInHud, 0);
  p.Bit("Render In Editor", &C::m_hudFlags, kRenderInEditor, 0);
  p.Bit("Lock to Inventory Bar", &C::m_hudFlags, kLockToInventoryBar, 0);
  p.Unsigned("Sort Priority", &C::m_sortPriority, 0);
  p.Object("Default HUD Renderer", &C::m_defaultHudRenderer, nullptr).BaseClassNamed("CInventoryHUDRenderer");
  p.EnumOfList("Default Inventory Select Sound", &C::m_defaultSelectSound, "Sounds");
}

std::vector<int> OrderInventoryTypesForDisplay(const std::vector<const CInventoryTypeDefinition*>& types)
{
  const auto comesBefore = [&types](int a, int b) {
    return types[a] != nullptr && types[b] != nullptr && types[a]->GetSortPriority() > types[b]->GetSortPriority();
  };
  std::vector<int> order;
  order.reserve(types.size());
  for (int index = 0; index < static_cast<int>(types.size()); ++index) {
    std::size_t place = order.size();
    // Priorities 1, 3, 3 give the order 1, 2, 0: index 2 passes index 0 but stops at its equal. An
    // unloaded type stops the walk too, so 1, unloaded, 3 stays 0, 1, 2.
    while (place > 0 && comesBefore(index, order[place - 1])) {
      --place;
    }
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(place), index);
  }
  return order;
}

std::vector<int> GetInventoryTypeDisplayOrder()
{
  CObjectFileTable& table = GetInventoryTypeTable();
  std::vector<const CInventoryTypeDefinition*> types;
  for (int index = 0; index < table.GetEntryCount(); ++index) {
    // A null is pushed as well, because a type's position in the vector must remain its index in
    // the table.
    types.push_back(dynamic_cast<const CInventoryTypeDefinition*>(table.GetEntryRecord(index).object));
  }
  return OrderInventoryTypesForDisplay(types);
}
