#include "world/GroundTextureFrame.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CGroundTextureFrame, 1.0f, CPersistentFrame)

void CGroundTextureFrame::DeclareProperties(CPropertyBuilder<CGroundTextureFrame>& p)
{
  p.Float("Damage", &CGroundTextureFrame::m_damage, 0.0f, 1, 0.0f, 10000.0f).Unit("Hit Points per second");
  p.EnumOfList("Damage Type", &CGroundTextureFrame::m_damageType, "Damage Types");
  // "Generic" is the default once the surface types are loaded; the first
  // version of their list holds only "!None".
  p.EnumOfList("Surface Type", &CGroundTextureFrame::m_surfaceType, "Surface Types");
}
