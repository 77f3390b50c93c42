#pragma once
// CInventoryTypeDefinition: a group of items that share one focus in an
// inventory, loaded from the "Inventory Item Types" table. The system reads
// only the sort priority (the order of the groups in inventory displays) and
// the select sound; the HUD placement data is stored for HUDs that want it.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>
#include <vector>

class CNamedList;

class CInventoryTypeDefinition : public CPersistentObject
{
  DECLARE_PERSISTENT(CInventoryTypeDefinition)
public:
  static constexpr std::uint32_t kRenderInHud = 1;
  static constexpr std::uint32_t kLockToInventoryBar = 2;
  static constexpr std::uint32_t kRenderInEditor = 4;

  CInventoryTypeDefinition();
  ~CInventoryTypeDefinition() override;

  std::uint32_t GetSortPriority() const { return m_sortPriority; }
  void SetSortPriority(std::uint32_t priority) { m_sortPriority = priority; }
  // An entry of the sound bank "Sounds".
  int GetDefaultSelectSound() const { return m_defaultSelectSound; }
  std::uint32_t GetXHudPosition() const { return m_xHudPosition; }
  std::uint32_t GetYHudPosition() const { return m_yHudPosition; }
  int GetXHudJustify() const { return m_xHudJustify; }
  int GetYHudJustify() const { return m_yHudJustify; }
  std::uint32_t GetHudFlags() const { return m_hudFlags; }
  CPersistentObject* GetDefaultHudRenderer() const { return m_defaultHudRenderer.Get(); }

private:
  std::uint32_t m_xHudPosition = 0;
  std::int32_t m_xHudJustify = 0;
  std::uint32_t m_yHudPosition = 0;
  std::int32_t m_yHudJustify = 0;
  std::uint32_t m_hudFlags = 0;
  std::uint32_t m_sortPriority = 0;
  TObjectPtr<CPersistentObject> m_defaultHudRenderer;
  std::int32_t m_defaultSelectSound = 0;
};

CNamedList* GetHorizontalJustifyList();
CNamedList* GetVerticalJustifyList();

// Type indices for display, highest "Sort Priority" first. A type not yet
// loaded (nullptr) compares equal to every type. That answer is no strict
// weak ordering, so this is an insertion sort in which a type moves before
// another only when both are loaded and its priority is higher: equal ones
// keep list order.
std::vector<int> OrderInventoryTypesForDisplay(const std::vector<const CInventoryTypeDefinition*>& types);
// The same over the type table's entries, loading none.
std::vector<int> GetInventoryTypeDisplayOrder();
