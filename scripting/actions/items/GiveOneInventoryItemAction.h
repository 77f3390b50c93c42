#pragma once
// CGiveOneInventoryItemAction: gives the instigator (a character) one item of
// the definition, in its discovered form, unless it holds one of the
// definition already; "Succeed Action" or "Fail Action" follows.

#include "core/ObjectProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CGiveOneInventoryItemAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CGiveOneInventoryItemAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  void AfterLoad() override;
  void SetDefinition(int definition) { m_definition = definition; }
  void SetActions(CAction* onSuccess, CAction* onFailure)
  {
    m_succeedAction.Reset(onSuccess);
    m_failAction.Reset(onFailure);
  }

private:
  std::int32_t m_definition = 0;
  TObjectPtr<CAction> m_succeedAction;
  TObjectPtr<CAction> m_failAction;
};
