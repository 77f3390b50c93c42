/*
 * Registers the flying character's one property of its own, an acceleration limit that defaults to
 * 0.
 */
#include "entities/EntityFlying.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CEntityFlying, 1.0f, CEntityCharacter)

void CEntityFlying::DeclareProperties(CPropertyBuilder<CEntityFlying>& p)
{
  p.Float("Max Acceleration", &CEntityFlying::m_maxAcceleration, 0.0f).Unit("Pixels/Sec/Sec");
}
