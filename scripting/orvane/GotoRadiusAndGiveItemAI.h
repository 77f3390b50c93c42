#pragma once
// CGotoRadiusAndGiveItemAI: the pick-up task: walks its owner to within a
// radius of the part that set it off, gives the owner an item (in the
// item's discovered form) and removes that part; "Test Pickup Action" may
// refuse, and "Must Have Item" asks that the owner already holds such an
// item. It always ends with "AI Done" to the owner, which the task that runs
// it waits for.

#include "ai/movement/GotoRadiusAI.h"
#include "items/RequiredItemSource.h"
#include "scripting/actions/sound/PlaySoundAction.h"
#include "scripting/orvane/GiveInventoryItemDefinitionAction.h"

#include <cstdint>

class CGotoRadiusAndGiveItemAI : public CGotoRadiusAI, public CRequiredItemSource
{
  DECLARE_PERSISTENT(CGotoRadiusAndGiveItemAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void Finish(CLayerPart* owner) override;

  // The definition the owner must hold before the pick-up; 0 for none.
  int GetRequiredItem() const override;

  CGiveInventoryItemDefinitionAction& GetItemToGive() { return m_itemToGive; }
  void SetMustHaveItem(bool must) { m_mustHaveItem = must ? 1 : 0; }
  void SetTestPickupAction(CAction* action);
  void SetSucceedPickupAction(CAction* action);
  void SetFailPickupAction(CAction* action);

private:
  bool RunPickupAction(CLayerPart* owner, CAction* action);

  CGiveInventoryItemDefinitionAction m_itemToGive;
  std::uint8_t m_mustHaveItem = 0;
  CPlaySoundAction m_soundToPlay;
  TObjectPtr<CAction> m_testPickupAction;
  TObjectPtr<CAction> m_succeedPickupAction;
  TObjectPtr<CAction> m_failPickupAction;
};
