#pragma once
// CCurrentMoveList: the members walking to an ordered point, each with its
// ground marker.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "entities/MoveInfo.h"

#include <cstdint>

class CCurrentMoveList : public CPersistentObject
{
  DECLARE_PERSISTENT(CCurrentMoveList)
public:
  std::uint32_t GetCount() const { return m_currentlyMove.GetCount(); }
  CMoveInfo& GetEntry(std::uint32_t index) const { return m_currentlyMove[index]; }
  // The position of the member's entry; -1 when it has none.
  int Find(const CPersistentObject* member) const;
  // Appends an entry for the member, marker none, no time-out; its position.
  std::uint32_t Append(CPersistentObject* member);
  // Removes the entry; the later ones move down.
  void RemoveAt(std::uint32_t index);
  void RemoveAll();

private:
  TObjectArray<CMoveInfo> m_currentlyMove;
};
