#pragma once
// CSelectInfo: one member of a player's selection, with the handles of its
// two markers in the live state's temporary entity pool (the selection
// marker and the weapon-selection marker; -1 for none).

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CEntityCharacter;

class CSelectInfo : public CPersistentObject
{
  DECLARE_PERSISTENT(CSelectInfo)
public:
  CEntityCharacter* GetWhoIsSelected() const;
  CPersistentObject* GetWhoIsSelectedObject() const { return m_whoIsSelected.GetObject(); }
  void SetWhoIsSelected(CPersistentObject* member) { m_whoIsSelected.Set(member); }
  int GetHandle() const { return m_handle; }
  void SetHandle(int handle) { m_handle = handle; }
  int GetInventoryHandle() const { return m_inventoryHandle; }
  void SetInventoryHandle(int handle) { m_inventoryHandle = handle; }

private:
  CObjectRefBase m_whoIsSelected;
  std::int32_t m_handle = -1;
  std::int32_t m_inventoryHandle = -1;
};
