/*
 * Turns the elapsed share of the transition time into an opacity at each update.
 */
#include "entities/EntityBehaviorFade.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(CEntityBehaviorFade, 2.0f, CEntityBehaviorTransition)

void CEntityBehaviorFade::DeclareProperties(CPropertyBuilder<CEntityBehaviorFade>&) {}

bool CEntityBehaviorFade::Update(float step, CEntityAnimated* entity)
{
  if (!Advance(step)) {
    return false;
  }
  // At 0.5 of 2 seconds this is 0.25, or 0.75 when fading out. The cap absorbs a last step that
  // overshoots.
  float shown = std::min(m_secondsTransitioned / m_numSeconds, 1.0f);
  if (m_direction == TransitionOut) {
    shown = 1.0f - shown;
  }
  entity->SetOpacity(shown);
  return true;
}
