/*
 * Declares where a projectile starts and its angle, all 0 by default, the angle with a range of
 * -360 to 360.
 */
#include "items/ProjectileInfo.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CProjectileInfo, 1.0f, CPersistentObject)

void CProjectileInfo::DeclareProperties(CPropertyBuilder<CProjectileInfo>& p)
{
  p.Float("X offset", &CProjectileInfo::m_xOffset, 0.0f);
  p.Float("Y offset", &CProjectileInfo::m_yOffset, 0.0f);
  p.Float("Shot Angle", &CProjectileInfo::m_shotAngle, 0.0f, 1, -360.0f, 360.0f).Unit("Degrees");
}
