#pragma once
// CProtectMissionObjective: fails when the part it names dies.

#include "missions/StandardMissionObjective.h"

class CProtectMissionObjective : public CStandardMissionObjective
{
  DECLARE_PERSISTENT(CProtectMissionObjective)
public:
  void OnEvent(CLayer* layer, int eventKind, CLayerPart* part) override;
  void ResolveNames(CLayerPart* triggerPart, CLayerPart* instigator) override;
  const char* GetWhoToProtect() const { return m_whoToProtect.GetText(); }

  // The name an objective added at run time means: "$trigger" takes the
  // trigger part's name, "$instigator" or an empty name the instigator's;
  // any other name, or a missing part, leaves it as it is.
  static void ResolvePartName(CRefString& name, CLayerPart* triggerPart, CLayerPart* instigator);

private:
  CRefString m_whoToProtect;
};
