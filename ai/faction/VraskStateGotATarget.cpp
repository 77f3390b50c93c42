/*
 * Chooses the next state from the current target and the AI's memory of one, and requests it in
 * the same update. The base update is not called, so a sub-AI would not be stepped here.
 */
#include "ai/faction/VraskStateGotATarget.h"

#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CVraskStateGotATarget, 1.0f, CVraskState)

void CVraskStateGotATarget::DeclareProperties(CPropertyBuilder<CVraskStateGotATarget>& p)
{
  using C = CVraskStateGotATarget;
  p.Enum("Acquired a Target", &C::m_acquiredATarget, &CVraskAI::GetStateList, "Attack", 1);
  p.Enum("Had a Target", &C::m_hadATarget, &CVraskAI::GetStateList, "Investigate", 1);
  p.Enum("Dead Body", &C::m_deadBody, &CVraskAI::GetStateList, "Investigate Dead Body", 1);
  p.Enum("Default", &C::m_default, &CVraskAI::GetStateList, "Patrol", 1);
}

void CVraskStateGotATarget::Update(CLayerPart* owner, float)
{
  CVraskAI* ai = GetFactionAI();
  if (ai == nullptr) {
    return;
  }
  if (CLayerPart* target = owner->GetCurrentTarget()) {
    if (ai->CanSeeTarget(owner, target) && ai->IsValidTarget(owner, target)) {
      ai->RequestState(m_acquiredATarget, false);
    } else {
      // A target that is unseen or invalid leads to the default, without consulting the memory
      // flags.
      ai->RequestState(m_default, true);
    }
    return;
  }
  if (ai->HadTarget()) {
    // The dead body flag counts only while a target is remembered.
    ai->RequestState(ai->SawDeadBody() ? m_deadBody : m_hadATarget, false);
  } else {
    ai->RequestState(m_default, true);
  }
}
