/*
 * Registers the two settings of a stun, by default 30 seconds with the effect shown.
 */
#include "ai/combat/StunBaseAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CStunBaseAI, 3.0f, CLayerPartAI)

void CStunBaseAI::DeclareProperties(CPropertyBuilder<CStunBaseAI>& p)
{
  p.Float("Time To Stun", &CStunBaseAI::m_timeToStun, 30.0f);
  p.Byte("Show Effect", &CStunBaseAI::m_showEffect, 1);
}
