#pragma once
// CGiveInventoryItemAction: gives a copy of its item to one named character
// (the instigator by default), as a pickup would, without asking first
// whether the character may take it.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CInventoryItem;

class CGiveInventoryItemAction : public CAction
{
  DECLARE_PERSISTENT(CGiveInventoryItemAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  // Takes the item over.
  void SetItem(CInventoryItem* item);
  void SetReceiver(const char* targetName) { m_receiver.Set(targetName); }

private:
  TObjectPtr<CInventoryItem> m_item;
  COwnedText m_receiver;
};
