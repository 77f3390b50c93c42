#pragma once
// CXOrAction: succeeds when exactly one child does. With "Early Exit" the
// second success ends the run with failure.

#include "scripting/actions/logic/MultipleActionsAction.h"

#include <cstdint>

class CXOrAction : public CMultipleActionsAction
{
  DECLARE_PERSISTENT(CXOrAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetEarlyExit(bool earlyExit) { m_earlyExit = earlyExit ? 1 : 0; }

private:
  std::uint8_t m_earlyExit = 0;
};
