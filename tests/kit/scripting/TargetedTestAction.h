#pragma once
// CTargetedTestAction: a targeted action for the tests: "Target" names its
// parts, and each application writes the part's name (and the context it was
// given) into one program-wide list. It succeeds on every part whose name
// does not begin with "Fail".

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <string>
#include <vector>

class CTargetedTestAction : public CAction
{
  DECLARE_PERSISTENT(CTargetedTestAction)
public:
  CTargetedTestAction() { ResetProperties(); }

  struct SApplication {
    std::string target;
    CLayerPart* triggerPart;
    CLayerPartAI* triggerAI;
    CLayerPart* instigator;
  };

  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override
  {
    return ExecuteOnTargets(layer, triggerPart, triggerAI, instigator);
  }
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

  void SetTarget(const char* text) { m_target.Set(text); }

  static std::vector<SApplication>& Applications();
  static std::vector<std::string> AppliedNames();

private:
  COwnedText m_target;
};
