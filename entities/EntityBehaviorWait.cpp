/*
 * Counts time up to a set length and finishes on the first update that finds it reached; derived
 * timed behaviours share this count through Advance.
 */
#include "entities/EntityBehaviorWait.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CEntityBehaviorWait, 1.0f, CEntityBehavior)

void CEntityBehaviorWait::DeclareProperties(CPropertyBuilder<CEntityBehaviorWait>& p)
{
  p.Float("Num Seconds", &CEntityBehaviorWait::m_numSeconds, 1.0f).Unit("Seconds");
  p.Float("Seconds Have Transitioned", &CEntityBehaviorWait::m_secondsTransitioned, 0.0f).Unit("Seconds");
}

bool CEntityBehaviorWait::Advance(float step)
{
  // One second at steps of 0.25 answers true four times and false on the fifth. A length of 0
  // finishes on the first update.
  if (m_secondsTransitioned >= m_numSeconds) {
    return false;
  }
  m_secondsTransitioned += step;
  return true;
}

bool CEntityBehaviorWait::Update(float step, CEntityAnimated*)
{
  return Advance(step);
}

CEntityBehavior* CreateWaitBehavior(float seconds)
{
  auto* behavior = new CEntityBehaviorWait();
  // Both times are set by hand here, since ResetProperties is not called.
  behavior->SetSecondsTransitioned(0.0f);
  behavior->SetStateFlags(CEntityBehavior::BehaviorMadeInCode);
  behavior->SetNumSeconds(seconds);
  return behavior;
}
