#pragma once
// CCheckForInventoryItemAction: succeeds when the instigator, a character,
// carries at least "Count" of an item definition (an item without a count
// counts 1). Older files give it an action to run on success and one on
// failure; they still run.

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CCheckForInventoryItemAction : public CAction
{
  DECLARE_PERSISTENT(CCheckForInventoryItemAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  // Whether a test that succeeds takes the items.
  virtual bool ConsumesItems() const { return false; }

  int GetDefinition() const { return m_definition; }
  void SetDefinition(int index) { m_definition = index; }
  void SetCount(std::uint32_t count) { m_count = count; }
  void SetSucceedAction(CAction* action) { m_succeedAction.Reset(action); }
  void SetFailAction(CAction* action) { m_failAction.Reset(action); }
  CAction* GetSucceedAction() const { return m_succeedAction.Get(); }
  CAction* GetFailAction() const { return m_failAction.Get(); }

protected:
  std::int32_t m_definition = 0;
  std::uint32_t m_count = 1;
  TObjectPtr<CAction> m_succeedAction;
  TObjectPtr<CAction> m_failAction;
};
