/*
 * Turns two events about one named part into a status: its rescue completes the objective, its
 * death fails it. The name is the single property declared here; ResolveNames passes it to the
 * resolver of the protect objective, and GetText formats it into the line once and keeps the
 * result.
 */
#include "missions/RescueMissionObjective.h"

#include "core/LineTextFormat.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "kernel/LayerPart.h"
#include "missions/ProtectMissionObjective.h"

IMPLEMENT_PERSISTENT(CRescueMissionObjective, 1.0f, CStandardMissionObjective)

void CRescueMissionObjective::DeclareProperties(CPropertyBuilder<CRescueMissionObjective>& p)
{
  p.String("WhoToRescue", &CRescueMissionObjective::m_whoToRescue);
}

void CRescueMissionObjective::OnEvent(CLayer* layer, int eventKind, CLayerPart* part)
{
  if ((eventKind != EventSomeoneDied && eventKind != EventSomeoneRescued) || part == nullptr ||
      part->GetName() == nullptr || !EqualsNoCase(part->GetName(), m_whoToRescue.GetText())) {
    return;
  }
  SetStatus(layer, eventKind == EventSomeoneRescued ? StatusComplete : StatusFailed, true);
}

void CRescueMissionObjective::ResolveNames(CLayerPart* triggerPart, CLayerPart* instigator)
{
  CProtectMissionObjective::ResolvePartName(m_whoToRescue, triggerPart, instigator);
}

const char* CRescueMissionObjective::GetText()
{
  // ResolveNames leaves this flag alone, so it has to run before the first call for the line to
  // show a resolved name.
  if (m_textOutOfDate) {
    const SLineTextArgument argument{'s', 0, m_whoToRescue.GetText()};
    m_formattedText = FormatLineText(GetLineText(), &argument, 1);
    m_textOutOfDate = false;
  }
  return m_formattedText.c_str();
}
