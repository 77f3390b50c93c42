#pragma once
// COrAction: succeeds when any child does (an empty list fails). Without
// "Early Exit" every child runs, also after a success.

#include "scripting/actions/logic/MultipleActionsAction.h"

#include <cstdint>

class COrAction : public CMultipleActionsAction
{
  DECLARE_PERSISTENT(COrAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetEarlyExit(bool earlyExit) { m_earlyExit = earlyExit ? 1 : 0; }

private:
  std::uint8_t m_earlyExit = 0;
};
