#include "entities/EntityProjectile.h"

#include "core/PropertyBuilder.h"
#include "graphics/Polygon2D.h"

IMPLEMENT_PERSISTENT(CEntityProjectile, 1.0f, CEntityMovable)

void CEntityProjectile::DeclareProperties(CPropertyBuilder<CEntityProjectile>& p)
{
  p.Float("Shot Duration", &CEntityProjectile::m_shotDuration, 2.0f).Unit("Seconds");
  p.Float("Debug/Shot Age", &CEntityProjectile::m_remainingLife, 2.0f).Unit("Seconds");
  // Stored for the code that steers the shot.
  p.Float("Max Acceleration", &CEntityProjectile::m_maxAcceleration, 0.0f).Unit("Pixels/Sec/Sec");
}

CEntityProjectile::CEntityProjectile() = default;
CEntityProjectile::~CEntityProjectile() = default;

void CEntityProjectile::ResetProperties()
{
  CEntityMovable::ResetProperties();
  m_remainingLife = m_shotDuration;
}

void CEntityProjectile::Update(float step)
{
  if ((GetFlags() & LayerPartActive) == 0) {
    return;
  }
  if (m_remainingLife > 0.0f) {
    m_remainingLife -= step;
    if (!(m_remainingLife > 0.0f)) {
      Expire();
      return;
    }
  }
  UpdateMovable(step);
}

void CEntityProjectile::Expire()
{
  if (GetMaxHitPoints() != 0.0f) {
    // Through the damage path, so that the death behaviour and the
    // explosion happen; its own damage counts as from no one.
    TakeDamage(GetHitPoints(), GetUnavoidableDamageType(), this);
    return;
  }
  CLayerPart::Die();
}

bool CEntityProjectile::GetMotion(CSegment2D& motion)
{
  // Shots fly over what is not Full Height.
  return FillMotion(motion, 2);
}
