#pragma once
// CSetCollidableAction: sets or clears "Collideable" on every part its
// "Target Name" names, as "Collidable" says; always a success, also when the
// part had that state already.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CSetCollidableAction : public CAction
{
  DECLARE_PERSISTENT(CSetCollidableAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targetName;
  std::uint8_t m_collidable = 1;
};
