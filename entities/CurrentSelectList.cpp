/*
 * Holds a player's selected members as entries of a persistent object array, which is resized
 * through its property descriptor. Append puts a member at the end without looking for an existing
 * entry, so a caller that wants no duplicates has to ask Find first.
 */
#include "entities/CurrentSelectList.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CCurrentSelectList, 1.0f, CPersistentObject)

namespace
{
CObjectArrayProperty& EntriesDescriptor()
{
  // Cached after the first lookup; the name has to stay the same as in DeclareProperties, because
  // the result is dereferenced directly.
  static auto* descriptor =
      static_cast<CObjectArrayProperty*>(CCurrentSelectList::GetStaticClassInfo()->FindProperty("Currently Selected"));
  return *descriptor;
}
} // namespace

void CCurrentSelectList::DeclareProperties(CPropertyBuilder<CCurrentSelectList>& p)
{
  p.ObjectArray("Currently Selected", &CCurrentSelectList::m_currentlySelected, true);
  // Network player ids use the whole unsigned range.
  p.Unsigned("Player ID", &CCurrentSelectList::m_playerId, 0, 1, 0, UINT32_MAX);
}

int CCurrentSelectList::Find(const CPersistentObject* member) const
{
  for (std::uint32_t i = 0; i < GetCount(); ++i) {
    // The null test keeps a null member from matching an entry whose reference is empty.
    if (member != nullptr && m_currentlySelected[i].GetWhoIsSelectedObject() == member) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::uint32_t CCurrentSelectList::Append(CPersistentObject* member)
{
  const std::uint32_t index = GetCount();
  // The array grows first, because the entry at the old count exists only after the resize.
  EntriesDescriptor().Resize(PropertyTarget(this), index + 1);
  m_currentlySelected[index].SetWhoIsSelected(member);
  return index;
}

void CCurrentSelectList::RemoveAt(std::uint32_t index)
{
  // This also covers an empty list, where GetCount() - 1 would wrap around.
  if (index >= GetCount()) {
    return;
  }
  // Closing the gap at the position keeps the later entries' order.
  EntriesDescriptor().Resize(PropertyTarget(this), GetCount() - 1, static_cast<int>(index));
}

void CCurrentSelectList::RemoveAll()
{
  EntriesDescriptor().Resize(PropertyTarget(this), 0);
}
