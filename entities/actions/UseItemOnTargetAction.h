#pragma once
// CUseItemOnTargetAction: starts the use of the first item of "Inventory Item
// Definition" that its instigator, a character, holds: the item's reuse
// delay and what a use of it costs. Fails, touching nothing, when the
// character holds none.

#include "kernel/Action.h"

#include <cstdint>

class CUseItemOnTargetAction : public CAction
{
  DECLARE_PERSISTENT(CUseItemOnTargetAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetDefinition(int index) { m_definition = index; }

private:
  std::int32_t m_definition = 0;
};
