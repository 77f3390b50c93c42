/*
 * Prepares the run in Begin and then waits for one of two endings, both of which ask for the
 * Attack state. Update ends it when the faction AI's retreat time has reached zero, and
 * HandleMessage ends it when the sub-AI reports that it is done. Messages go through the shared
 * state handling first.
 */
#include "ai/faction/VraskStateRunAway.h"

#include "ai/alert/RunAwayRetreatAI.h"
#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/AIMessage.h"

IMPLEMENT_PERSISTENT(CVraskStateRunAway, 1.0f, CVraskState)

void CVraskStateRunAway::DeclareProperties(CPropertyBuilder<CVraskStateRunAway>& p)
{
  using C = CVraskStateRunAway;
  // No start or end action: running away is kept plain.
  p.Object("RunAway AI", &C::m_subAI, CLayerPartAI::GetStaticClassInfo(), CRunAwayRetreatAI::GetStaticClassInfo());
}

void CVraskStateRunAway::Begin(CLayerPart* owner)
{
  CVraskAI* ai = GetFactionAI();
  // The radius is a quarter of the weapon distance, so 200 gives 50, and it is set before the
  // shared Begin runs. A sub-AI of another class keeps its own settings.
  if (auto* runAway = dynamic_cast<CRunAwayRetreatAI*>(GetSubAI()); runAway != nullptr && ai != nullptr) {
    runAway->SetRadius(0.25f * ai->GetWeaponDist());
  }
  SetMoveMode(CVraskAI::kMoveModeRun);
  CVraskState::Begin(owner);
}

void CVraskStateRunAway::Update(CLayerPart* owner, float step)
{
  CVraskAI* ai = GetFactionAI();
  // The test is for exactly zero, and the shared update below still runs in the step that makes
  // the request.
  if (ai != nullptr && ai->GetRetreatTime() == 0.0f) {
    ai->RequestState(CVraskAI::StateAttack, true);
  }
  CVraskState::Update(owner, step);
}

bool CVraskStateRunAway::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  if (CVraskState::HandleMessage(owner, message)) {
    return true;
  }
  if (message.GetType() == CLayerPart::GetAIDoneType()) {
    if (CVraskAI* ai = GetFactionAI()) {
      ai->RequestState(CVraskAI::StateAttack, true);
    }
    return true;
  }
  return false;
}

void CVraskStateRunAway::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  DrawSubAIDebug(owner, frame);
}
