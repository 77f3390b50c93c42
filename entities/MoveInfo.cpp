/*
 * Declares the saved properties of a move entry; the -1 defaults repeat the initialisers in the
 * header, so both must change together.
 */
#include "entities/MoveInfo.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"

IMPLEMENT_PERSISTENT(CMoveInfo, 1.0f, CPersistentObject)

void CMoveInfo::DeclareProperties(CPropertyBuilder<CMoveInfo>& p)
{
  p.ObjectRef("Who Is Moving", &CMoveInfo::m_whoIsMoving, CEntityCharacter::GetStaticClassInfo());
  p.Int("Handle", &CMoveInfo::m_handle, -1);
  p.Float("Timeout", &CMoveInfo::m_timeout, -1.0f);
}
