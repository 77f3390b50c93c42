/*
 * Stores a group's positions in an array property, and changes the array through that property's
 * descriptor instead of the member itself.
 */
#include "entities/GroupSelectionList.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CGroupSelectionList, 1.0f, CPersistentObject)

void CGroupSelectionList::DeclareProperties(CPropertyBuilder<CGroupSelectionList>& p)
{
  p.Array("Group", &CGroupSelectionList::m_group, UnsignedElement("Group"), nullptr, true);
}

void CGroupSelectionList::Append(std::uint32_t teamPosition)
{
  // The name must stay the one given in DeclareProperties, or the descriptor is not found.
  // AppendElement returns the place of the new element, which is filled straight away.
  auto* group = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Group"));
  *static_cast<std::uint32_t*>(group->AppendElement(PropertyTarget(this))) = teamPosition;
}

void CGroupSelectionList::Clear()
{
  auto* group = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Group"));
  group->Resize(PropertyTarget(this), 0);
}
