/*
 * Declares a selection entry's saved properties and narrows its untyped member reference to a
 * character.
 */
#include "entities/SelectInfo.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"

IMPLEMENT_PERSISTENT(CSelectInfo, 1.0f, CPersistentObject)

void CSelectInfo::DeclareProperties(CPropertyBuilder<CSelectInfo>& p)
{
  p.ObjectRef("Who Is Selected", &CSelectInfo::m_whoIsSelected, CEntityCharacter::GetStaticClassInfo());
  p.Int("Handle", &CSelectInfo::m_handle, -1);
  p.Int("Inventory Handle", &CSelectInfo::m_inventoryHandle, -1);
}

// Null when no member is set or the object is not a character; the setter takes any persistent
// object.
CEntityCharacter* CSelectInfo::GetWhoIsSelected() const
{
  return dynamic_cast<CEntityCharacter*>(m_whoIsSelected.GetObject());
}
