/*
 * Fails the objective when a part with the stored name dies, ignoring case. OnEvent compares the
 * text as it stands, so a placeholder has to go through ResolveNames first.
 */
#include "missions/ProtectMissionObjective.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CProtectMissionObjective, 1.0f, CStandardMissionObjective)

void CProtectMissionObjective::DeclareProperties(CPropertyBuilder<CProtectMissionObjective>& p)
{
  p.String("WhoToProtect", &CProtectMissionObjective::m_whoToProtect);
}

void CProtectMissionObjective::OnEvent(CLayer* layer, int eventKind, CLayerPart* part)
{
  // Any part of that name counts, not one particular object; a part without a name is ruled out
  // before the comparison.
  if (eventKind == EventSomeoneDied && part != nullptr && part->GetName() != nullptr &&
      EqualsNoCase(part->GetName(), m_whoToProtect.GetText())) {
    SetStatus(layer, StatusFailed, true);
  }
}

void CProtectMissionObjective::ResolveNames(CLayerPart* triggerPart, CLayerPart* instigator)
{
  ResolvePartName(m_whoToProtect, triggerPart, instigator);
}

void CProtectMissionObjective::ResolvePartName(CRefString& name, CLayerPart* triggerPart, CLayerPart* instigator)
{
  const char* text = name.GetText();
  CLayerPart* part = nullptr;
  if (EqualsNoCase(text, "$trigger")) {
    part = triggerPart;
  } else if (EqualsNoCase(text, "$instigator") || *text == '\0') {
    part = instigator;
  }
  if (part != nullptr) {
    // A part that was found but has no name replaces the placeholder with an empty text.
    name = part->GetName() != nullptr ? part->GetName() : "";
  }
}
