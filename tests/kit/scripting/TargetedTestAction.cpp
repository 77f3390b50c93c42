/*
 * Records each application of the action in one static list shared by all its instances, then
 * derives success or failure from the part's name alone.
 */
#include "kit/scripting/TargetedTestAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

#include <cstring>

IMPLEMENT_PERSISTENT(CTargetedTestAction, 1.0f, CAction)

void CTargetedTestAction::DeclareProperties(CPropertyBuilder<CTargetedTestAction>& p)
{
  TargetNameProperty(p, "Target", &CTargetedTestAction::m_target, "$Trigger");
}

bool CTargetedTestAction::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                                        CLayerPart* target)
{
  const char* name = target->GetName() != nullptr ? target->GetName() : "";
  // Logged before the result is decided, so failing parts are listed too; the name is copied, the
  // pointers are merely borrowed.
  Applications().push_back({name, triggerPart, triggerAI, instigator});
  // Case-sensitive: "Fail2" gives false, "fail" and a nameless part give true.
  return std::strncmp(name, "Fail", 4) != 0;
}

std::vector<CTargetedTestAction::SApplication>& CTargetedTestAction::Applications()
{
  // Entries pile up across actions until a caller clears them through the returned reference.
  static std::vector<SApplication> applications;
  return applications;
}

std::vector<std::string> CTargetedTestAction::AppliedNames()
{
  std::vector<std::string> names;
  for (const SApplication& application : Applications()) {
    names.push_back(application.target);
  }
  return names;
}
