/*
 * Keeps the owned children in an array that is also a persistent property, changing its length
 * through the property's descriptor and reading its slots directly.
 */
#include "kernel/map/ChildList.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CChildList, 1.0f, CPersistentObject)

void CChildList::DeclareProperties(CPropertyBuilder<CChildList>& p)
{
  p.Array("Child List", &CChildList::m_children, ObjectElement("Child", nullptr), nullptr, true);
}

CChildList::~CChildList()
{
  for (std::uint32_t i = m_children.GetCount(); i-- > 0;) {
    m_children[i].Reset();
  }
}

CArrayProperty& CChildList::ChildArrayDescriptor()
{
  // The name must match the one given in DeclareProperties; the lookup runs once and every list
  // shares the result.
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Child List"));
  return *descriptor;
}

CLayerPart* CChildList::GetChild(std::uint32_t index) const
{
  return index < m_children.GetCount() ? m_children[index].Get() : nullptr;
}

void CChildList::Add(CLayerPart* child)
{
  auto* slot = static_cast<TObjectPtr<CLayerPart>*>(ChildArrayDescriptor().AppendElement(PropertyTarget(this)));
  if (slot != nullptr) {
    slot->Reset(child);
  }
}

bool CChildList::Remove(CLayerPart* child)
{
  for (std::uint32_t i = 0; i < m_children.GetCount(); ++i) {
    if (m_children[i].GetObject() == child) {
      // The slot gives up its pointer before the element is removed, so the child outlives its
      // slot and passes to the caller.
      m_children[i].Release();
      ChildArrayDescriptor().RemoveElement(PropertyTarget(this), i);
      return true;
    }
  }
  return false;
}

void CChildList::RemoveAndDelete(CLayerPart* child)
{
  // A part the list does not hold is not deleted.
  if (Remove(child)) {
    delete child;
  }
}
