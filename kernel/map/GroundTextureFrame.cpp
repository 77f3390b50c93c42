/*
 * Publishes the damage, damage type and surface type as named properties, so the values that a
 * texture description sets under these names are the ones IsHazard and the getters read.
 */
#include "kernel/map/GroundTextureFrame.h"

#include "core/PropertyBuilder.h"
#include "kernel/DefinitionLists.h"

namespace
{
constexpr float kMostDamagePerSecond = 10000.0f;
}

IMPLEMENT_PERSISTENT(CGroundTextureFrame, 1.0f, CPersistentFrame)

void CGroundTextureFrame::DeclareProperties(CPropertyBuilder<CGroundTextureFrame>& p)
{
  p.Float("Damage", &CGroundTextureFrame::m_damage, 0.0f, 1, 0.0f, kMostDamagePerSecond).Unit("Hit Points per second");
  p.Enum("Damage Type", &CGroundTextureFrame::m_damageType, &GetDamageTypeList);
  p.Enum("Surface Type", &CGroundTextureFrame::m_surfaceType, &GetSurfaceTypeList, "Generic");
}
