/*
 * Watches the owner's health during a retreat and otherwise leaves the step to the shared state
 * code. The health test comes first, so the update that finds enough health asks for the
 * Investigate state and skips the shared update. When the owner is not destructable or there is no
 * faction AI, the test is passed over and the shared update runs.
 */
#include "ai/faction/VraskStateRetreat.h"

#include "ai/alert/RetreatAI.h"
#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityDestructable.h"
#include "kernel/Action.h"
#include "kernel/LayerPartAI.h"

IMPLEMENT_PERSISTENT(CVraskStateRetreat, 1.0f, CVraskState)

void CVraskStateRetreat::DeclareProperties(CPropertyBuilder<CVraskStateRetreat>& p)
{
  using C = CVraskStateRetreat;
  // No default: without a retreat AI the enemy only waits to heal.
  p.Object("Retreat AI", &C::m_subAI, CLayerPartAI::GetStaticClassInfo());
  p.Object("Start Action", &C::m_startAction, CAction::GetStaticClassInfo());
  p.Object("End Action", &C::m_endAction, CAction::GetStaticClassInfo());
}

void CVraskStateRetreat::Update(CLayerPart* owner, float step)
{
  CVraskAI* ai = GetFactionAI();
  if (auto* destructable = dynamic_cast<CEntityDestructable*>(owner); destructable != nullptr && ai != nullptr) {
    // The cast drops the decimals and the comparison is strict: with a threshold of 30, a fraction
    // of 0.309 becomes 30 and the retreat goes on.
    const int percent = static_cast<int>(destructable->GetHealthFraction() * 100.0f);
    if (percent > ai->GetRetreatAtPercent()) {
      ai->RequestState(CVraskAI::StateInvestigate, true);
      return;
    }
  }
  CVraskState::Update(owner, step);
}

void CVraskStateRetreat::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  DrawSubAIDebug(owner, frame);
}
