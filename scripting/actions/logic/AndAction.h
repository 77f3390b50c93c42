#pragma once
// CAndAction: succeeds when every child does (an empty list succeeds). Without
// "Early Exit" every child runs, also after a failure, since children are
// often run for what they do as much as for their answer.

#include "scripting/actions/logic/MultipleActionsAction.h"

#include <cstdint>

class CAndAction : public CMultipleActionsAction
{
  DECLARE_PERSISTENT(CAndAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetEarlyExit(bool earlyExit) { m_earlyExit = earlyExit ? 1 : 0; }

private:
  std::uint8_t m_earlyExit = 0;
};
