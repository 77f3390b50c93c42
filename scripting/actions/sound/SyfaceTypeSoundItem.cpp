/*
 * The item holds two list numbers; its declarations tie each to the named list it is chosen from.
 */
#include "scripting/actions/sound/SyfaceTypeSoundItem.h"

#include "core/PropertyBuilder.h"
#include "kernel/DefinitionLists.h"

IMPLEMENT_PERSISTENT(SyfaceTypeSoundItem, 2.0f, CPersistentObject)

void SyfaceTypeSoundItem::DeclareProperties(CPropertyBuilder<SyfaceTypeSoundItem>& p)
{
  p.Enum("Surface Type", &SyfaceTypeSoundItem::m_surfaceType, &GetSurfaceTypeList, "Generic");
  p.EnumOfList("Sound", &SyfaceTypeSoundItem::m_sound, "Sounds");
}
