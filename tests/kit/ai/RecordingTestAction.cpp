/*
 * Records each execution before its hook runs, so nested runs follow the outer one in the shared
 * list. An object's scripted answers go first, then its stored result. The list empties on an
 * explicit clear or the engine-state reset registered here.
 */
#include "kit/ai/RecordingTestAction.h"

#include "core/EngineState.h"
#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CRecordingTestAction, 1.0f, CAction)

void CRecordingTestAction::DeclareProperties(CPropertyBuilder<CRecordingTestAction>& p)
{
  p.String("Label", &CRecordingTestAction::m_label, "");
  p.Byte("Result", &CRecordingTestAction::m_result, 1);
}

namespace
{
const bool kRunsResetRegistered = AddEngineStateReset([] { CRecordingTestAction::ClearRuns(); });
} // namespace

CRecordingTestAction::CRecordingTestAction() = default;

CRecordingTestAction::CRecordingTestAction(const char* label, bool result) : m_label(label), m_result(result ? 1 : 0) {}

bool CRecordingTestAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                   CLayerPart* instigator)
{
  const SRun run{GetLabel() != nullptr ? GetLabel() : "", layer, triggerPart, triggerAI, instigator};
  Runs().push_back(run);
  bool result = m_result != 0;
  // With scripted answers false, true and a stored result of 1, three runs return false, true,
  // true.
  if (!m_scripted.empty()) {
    result = m_scripted.front();
    m_scripted.pop_front();
  }
  // The hook gets the local record, as a nested run may grow the list and move its elements.
  if (onRun != nullptr) {
    onRun(*this, run);
  }
  return result;
}

std::vector<CRecordingTestAction::SRun>& CRecordingTestAction::Runs()
{
  static std::vector<SRun> runs;
  return runs;
}

std::vector<std::string> CRecordingTestAction::RunLabels()
{
  std::vector<std::string> labels;
  for (const SRun& run : Runs()) {
    labels.push_back(run.label);
  }
  return labels;
}

void CRecordingTestAction::ClearRuns()
{
  Runs().clear();
}
