#include "ai/movement/FollowPathAI.h"

#include "core/ObjectProperties.h"
#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CFollowPathAI, 1.0f, CPatrolPathAI)

void CFollowPathAI::DeclareProperties(CPropertyBuilder<CFollowPathAI>& p)
{
  // The walk goes one way only, so its order is no choice of the data.
  if (CProperty* order = p.Find("Order")) {
    order->SetFlags(0);
  }
  if (auto* action = dynamic_cast<CObjectProperty*>(p.Find("End of path action"))) {
    action->SetDefaultClassName("CSendAIDoneMessage");
  }
}

void CFollowPathAI::ResetProperties()
{
  CPatrolPathAI::ResetProperties();
  SetOrder(OrderGoToEnd);
}
