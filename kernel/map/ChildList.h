#pragma once
// CChildList: the owned child parts of a layer part. Children have no back
// pointer in the file; their parent pointer is rebuilt at run time by the
// parent's passes.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CArrayProperty;
class CLayerPart;

class CChildList : public CPersistentObject
{
  DECLARE_PERSISTENT(CChildList)
public:
  CChildList() = default;
  // Deletes every child, the last first.
  ~CChildList() override;

  std::uint32_t GetCount() const { return m_children.GetCount(); }
  // The child in the slot; null for an empty slot, another class or an index
  // at or past the count.
  CLayerPart* GetChild(std::uint32_t index) const;
  // Appends the child and takes it over.
  void Add(CLayerPart* child);
  // Takes the first occurrence out (the rest move down) without deleting it;
  // false when the list does not hold it.
  bool Remove(CLayerPart* child);
  // Takes the first occurrence out and deletes it.
  void RemoveAndDelete(CLayerPart* child);

private:
  static CArrayProperty& ChildArrayDescriptor();

  TArray<TObjectPtr<CLayerPart>> m_children;
};
