/*
 * Keeps move entries in a persistent object array whose size is changed through its property
 * descriptor rather than directly. Append, RemoveAt and RemoveAll all resize it that way, and Find
 * scans for the entry that refers to a member.
 */
#include "entities/CurrentMoveList.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CCurrentMoveList, 1.0f, CPersistentObject)

namespace
{
CObjectArrayProperty& EntriesDescriptor()
{
  // Looked up once and cached. The name must match the one in DeclareProperties, since the result
  // is used without a null test.
  static auto* descriptor =
      static_cast<CObjectArrayProperty*>(CCurrentMoveList::GetStaticClassInfo()->FindProperty("Currently Move"));
  return *descriptor;
}
} // namespace

void CCurrentMoveList::DeclareProperties(CPropertyBuilder<CCurrentMoveList>& p)
{
  p.ObjectArray("Currently Move", &CCurrentMoveList::m_currentlyMove, true);
}

int CCurrentMoveList::Find(const CPersistentObject* member) const
{
  for (std::uint32_t i = 0; i < GetCount(); ++i) {
    // A null member matches nothing, not even an entry whose own reference is null.
    if (member != nullptr && m_currentlyMove[i].GetWhoIsMoving() == member) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::uint32_t CCurrentMoveList::Append(CPersistentObject* member)
{
  const std::uint32_t index = GetCount();
  EntriesDescriptor().Resize(PropertyTarget(this), index + 1);
  m_currentlyMove[index].SetWhoIsMoving(member);
  return index;
}

void CCurrentMoveList::RemoveAt(std::uint32_t index)
{
  if (index >= GetCount()) {
    return;
  }
  // The last argument names the slot to drop: removing index 1 from A, B, C leaves A, C.
  EntriesDescriptor().Resize(PropertyTarget(this), GetCount() - 1, static_cast<int>(index));
}

void CCurrentMoveList::RemoveAll()
{
  EntriesDescriptor().Resize(PropertyTarget(this), 0);
}
