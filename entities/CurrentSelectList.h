#pragma once
// CCurrentSelectList: one player's selection: the selected members in the
// order they were selected, and the player's id.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "entities/SelectInfo.h"

#include <cstdint>

class CCurrentSelectList : public CPersistentObject
{
  DECLARE_PERSISTENT(CCurrentSelectList)
public:
  std::uint32_t GetCount() const { return m_currentlySelected.GetCount(); }
  CSelectInfo& GetEntry(std::uint32_t index) const { return m_currentlySelected[index]; }
  // The position of the member's entry; -1 when it is not selected.
  int Find(const CPersistentObject* member) const;
  // Appends an entry for the member, markers none; its position.
  std::uint32_t Append(CPersistentObject* member);
  // Removes the entry; the later ones move down.
  void RemoveAt(std::uint32_t index);
  void RemoveAll();
  std::uint32_t GetPlayerId() const { return m_playerId; }
  void SetPlayerId(std::uint32_t id) { m_playerId = id; }

private:
  TObjectArray<CSelectInfo> m_currentlySelected;
  std::uint32_t m_playerId = 0;
};
