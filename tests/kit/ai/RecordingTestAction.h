#pragma once
// CRecordingTestAction: an action that records the context of every run
// (layer, trigger part, trigger AI, instigator) and answers a scripted
// result. Its "Label" and "Result" are properties, so clones (the delayed
// queue runs copies) and saved and reloaded copies keep them; every run of
// any copy is appended to one program-wide list, read through Runs().

#include "core/RefString.h"
#include "kernel/Action.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

class CRecordingTestAction : public CAction
{
  DECLARE_PERSISTENT(CRecordingTestAction)
public:
  struct SRun {
    std::string label;
    CLayer* layer;
    CLayerPart* triggerPart;
    CLayerPartAI* triggerAI;
    CLayerPart* instigator;
  };

  CRecordingTestAction();
  explicit CRecordingTestAction(const char* label, bool result = true);

  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  const char* GetLabel() const { return m_label.GetText(); }
  void SetLabel(const char* label) { m_label = label; }
  // The answer of every run once the scripted answers are used up.
  void SetResult(bool result) { m_result = result ? 1 : 0; }
  // Answers for the next runs of this object, in order (not copied to clones).
  void ScriptResults(std::initializer_list<bool> results) { m_scripted.assign(results); }
  // Called inside each run of this object after it was recorded (not copied
  // to clones): a test makes the action act (queue more, run again) through it.
  void (*onRun)(CRecordingTestAction& action, const SRun& run) = nullptr;

  // Every run of every recording action since the last Clear, in order.
  static std::vector<SRun>& Runs();
  // The labels of Runs(), in order.
  static std::vector<std::string> RunLabels();
  static void ClearRuns();

private:
  CRefString m_label;
  std::uint8_t m_result = 1;
  std::deque<bool> m_scripted;
};
