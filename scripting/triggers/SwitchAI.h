#pragma once
// CSwitchAI: runs its action when its part receives "Use Switch"; the
// message counts as handled only when the action succeeded. It does not
// answer "Query AI Type": only a search by class finds it.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

class CAction;

class CSwitchAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CSwitchAI)
public:
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;

  void SetAction(CAction* action);

private:
  TObjectPtr<CAction> m_action;
};
