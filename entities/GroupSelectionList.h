#pragma once
// CGroupSelectionList: a stored selection group of a player: positions in
// the live state's "Current Team".

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CGroupSelectionList : public CPersistentObject
{
  DECLARE_PERSISTENT(CGroupSelectionList)
public:
  std::uint32_t GetCount() const { return m_group.GetCount(); }
  std::uint32_t GetMember(std::uint32_t index) const { return m_group[index]; }
  void Append(std::uint32_t teamPosition);
  void Clear();

private:
  TArray<std::uint32_t> m_group;
};
