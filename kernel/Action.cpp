/*
 * Runs scripted actions under a re-entry guard and applies targeted ones to the parts that a
 * target text names. The static run functions first store a trace name in the action, then pass
 * through RunGuarded, which calls Execute directly or, when a trace is on, through RunTraced. A
 * targeted action's Execute leads on through ExecuteOnTargets to ApplyToTargets, which calls
 * ApplyToTarget on parts at once or hands copies to the layer's action queue. The busy flag and
 * trace name belong to each action, while trace depth and trace-all state are shared through
 * CActionTrace.
 */
#include "kernel/Action.h"

#include "core/ClassInfo.h"
#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "core/TempList.h"
#include "kernel/ActionQueue.h"
#include "kernel/ActionReport.h"
#include "kernel/ActionTrace.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNames.h"

#include <cstdio>
#include <string>

IMPLEMENT_PERSISTENT_ABSTRACT(CAction, 1.0f, CPersistentObject)

void CAction::DeclareProperties(CPropertyBuilder<CAction>&) {}

namespace
{
constexpr std::size_t kDescriptionSize = 1000;

bool IsClassNamed(const CPersistentObject* object, const char* name)
{
  // Compares the object's own class name, ignoring case, so an object of a derived class does not
  // match.
  return CompareNoCase(object->GetClassInfo()->GetClassName(), name) == 0;
}

// Sound actions fired by animation frames would flood a trace of everything.
bool IsQuietSound(const CAction* action, const CPersistentObject* owner)
{
  return owner != nullptr && CActionTrace::AreSoundsQuiet() && IsClassNamed(owner, "CRotationSequence") &&
         (IsClassNamed(action, "CPlaySoundBySurfaceTypeAction") || IsClassNamed(action, "CPlaySoundAction"));
}

void PrintTraceLine(const std::string& line)
{
  if (CGameApplication* application = GetApplication()) {
    application->PrintMessage(line.c_str());
  }
}

std::string TraceIndent()
{
  // Two dots per nesting level: depth 3 gives six. A negative depth is raised to 0 first, since
  // the cast to size_t would turn it into a huge length.
  return std::string(static_cast<std::size_t>(2 * std::max(0, CActionTrace::GetDepth())), '.');
}
} // namespace

void CAction::DrawDebug(CLayerPart*, CFrameInterface*) {}

bool CAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart*)
{
  return false;
}

// --- The guard ---

void CAction::NameForTrace(const char* name)
{
  // A running action keeps its name, so a circular attempt cannot rename the execution still in
  // progress. Longer names are cut to 63 characters.
  if (!m_running) {
    std::snprintf(m_traceName, sizeof m_traceName, "%s", name);
  }
}

void CAction::NameForTrace(const CPersistentObject* owner, const void* ownerField)
{
  const CProperty* property = nullptr;
  if (owner != nullptr && ownerField != nullptr) {
    // The field's distance from the start of the owner's property data identifies the property, so
    // ownerField must point into that same owner object.
    const auto offset = static_cast<std::size_t>(static_cast<const char*>(ownerField) -
                                                 static_cast<const char*>(PropertyTarget(owner)));
    property = owner->GetClassInfo()->FindPropertyByOffset(owner, offset);
  }
  NameForTrace(property != nullptr ? property->GetName() : "Unknown Action");
}

bool CAction::RunGuarded(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                         CLayerPart* instigator, const char* ownerText, const CPersistentObject* ownerObject)
{
  if (action == nullptr) {
    return false;
  }
  // A second entry is reported and fails without touching the flag, which still belongs to the
  // outer execution.
  if (action->m_running) {
    ReportActionError("*ERROR* Circular execution detected!", nullptr, nullptr, triggerPart, triggerAI, action, true);
    return false;
  }
  action->m_running = true;
  const bool result = CActionTrace::IsAnyTraceOn() ? RunTraced(action, layer, triggerPart, triggerAI, instigator,
                                                               ownerText, ownerObject, action->m_traceName)
                                                   : action->Execute(layer, triggerPart, triggerAI, instigator);
  // The action is used again after Execute returns, so it must not be destroyed during its own
  // execution.
  action->m_running = false;
  return result;
}

bool CAction::Run(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                  CLayerPart* instigator, CPersistentObject* owner, const void* ownerField)
{
  if (action != nullptr) {
    action->NameForTrace(owner, ownerField);
  }
  return RunGuarded(action, layer, triggerPart, triggerAI, instigator, nullptr, owner);
}

bool CAction::RunIndexed(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                         CLayerPart* instigator, CPersistentObject* owner, int index)
{
  // The name is formatted straight into the member, so the running check of NameForTrace is
  // repeated here. Index 0 becomes "Action #1".
  if (action != nullptr && !action->m_running) {
    std::snprintf(action->m_traceName, sizeof action->m_traceName, "Action #%d", index + 1);
  }
  return RunGuarded(action, layer, triggerPart, triggerAI, instigator, nullptr, owner);
}

bool CAction::RunForObject(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                           CLayerPart* instigator, CPersistentObject* owner)
{
  if (action != nullptr) {
    action->NameForTrace("Unknown action");
  }
  return RunGuarded(action, layer, triggerPart, triggerAI, instigator, nullptr, owner);
}

bool CAction::RunNamed(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                       CLayerPart* instigator, const char* ownerText)
{
  if (action != nullptr) {
    action->NameForTrace("Unknown action");
  }
  // With no owner object, RunTraced falls back to the text, and the quiet-sound rule, which needs
  // an owner object, does not apply.
  return RunGuarded(action, layer, triggerPart, triggerAI, instigator, ownerText, nullptr);
}

bool CAction::RunTraced(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                        CLayerPart* instigator, const char* ownerText, const CPersistentObject* ownerObject,
                        const char* propertyName)
{
  // The trace-all state is saved here and put back at the end, so changes made for this action
  // last just for it and the actions nested in it.
  const bool traceAll = CActionTrace::IsTracingAll();
  if (traceAll && IsQuietSound(action, ownerObject)) {
    CActionTrace::SetTraceAll(false);
  }
  // Tested after the quiet-sound rule, so a sound action in the trace list is traced even when its
  // owner would silence it.
  if (CActionTrace::IsInList(action)) {
    CActionTrace::SetTraceAll(true);
  }
  if (CActionTrace::IsTracingAll()) {
    const char* owner = ownerObject != nullptr ? ownerObject->GetClassInfo()->GetDisplayName()
                        : ownerText != nullptr ? ownerText
                                               : "Unknown object";
    char description[kDescriptionSize] = {};
    action->Describe(description, sizeof description, "Action");
    PrintTraceLine(TraceIndent() + owner + " executing [" + (propertyName != nullptr ? propertyName : "") +
                   "] of type [" + description + "]");
  }
  // Enter and Leave enclose Execute alone, so nested actions are indented deeper while this
  // action's start and result lines share one indent.
  CActionTrace::Enter();
  const bool result = action->Execute(layer, triggerPart, triggerAI, instigator);
  CActionTrace::Leave();
  if (CActionTrace::IsTracingAll() && CActionTrace::IsTracingResults()) {
    PrintTraceLine(TraceIndent() + action->GetClassInfo()->GetDisplayName() + " resulted in " +
                   (result ? "success" : "failure"));
  }
  CActionTrace::SetTraceAll(traceAll);
  return result;
}

bool CAction::RunForTrigger(CLayerPart* entity, CPersistentObject* owner, int index)
{
  // Without an entity the action still runs, with a null layer, trigger part and instigator.
  return RunIndexed(this, entity != nullptr ? entity->GetLayer() : nullptr, entity, nullptr, entity, owner, index);
}

// --- Targets ---

namespace
{
bool PassesClassCheck(CAction* action, const char* targetText, CLayerPart* part, CLayerPart* triggerPart,
                      const CClassInfo* requiredClass)
{
  // No required class accepts every part. A mismatch is reported and costs just that part, as both
  // loops of ApplyToTargets go on to the next.
  if (requiredClass == nullptr || part->IsKindOf(requiredClass)) {
    return true;
  }
  char message[256];
  std::snprintf(message, sizeof message, "Tried to use a target of type %s when %s or better is required.",
                part->GetClassInfo()->GetDisplayName(), requiredClass->GetDisplayName());
  ReportActionError(message, targetText, part, triggerPart, nullptr, action, true);
  return false;
}
} // namespace

bool CAction::ApplyToTargets(CAction* action, CLayer* layer, const char* targetText, CLayerPart* triggerPart,
                             CLayerPartAI* triggerAI, CLayerPart* instigator, float delayBetween,
                             const CClassInfo* requiredClass)
{
  if (action == nullptr || targetText == nullptr || targetText[0] == '\0') {
    return false;
  }
  CTempList targets;
  BorrowTempList(targets);
  CollectTargets(layer, targetText, triggerPart, instigator, *targets);
  if (delayBetween > 0.001f) {
    bool result = false;
    CActionQueue* queue = CActionQueue::OfLayer(layer);
    for (std::uint32_t i = 0; i < targets->GetCount(); ++i) {
      auto* target = targets->GetPartAs<CLayerPart>(i);
      if (!PassesClassCheck(action, targetText, target, triggerPart, requiredClass)) {
        continue;
      }
      // The position counts rejected parts too. With a delay of 0.5, three targets are served at
      // 0, 0.5 and 1.0; if the second is rejected, the third still waits 1.0. If the first is
      // rejected, nothing is applied at once and the result stays false. Queued copies run later,
      // so their outcome is not part of the result.
      if (i == 0) {
        result = action->ApplyToTarget(triggerPart, triggerAI, instigator, target);
      } else if (queue != nullptr) {
        // The item carries its target, so the queue calls ApplyToTarget on that part instead of
        // Execute, which would collect the targets again.
        queue->Add(static_cast<float>(i) * delayBetween, instigator, triggerPart, triggerAI, target,
                   static_cast<CAction*>(action->Clone()));
      }
    }
    return result;
  }
  bool result = false;
  for (std::uint32_t i = 0; i < targets->GetCount(); ++i) {
    auto* target = targets->GetPartAs<CLayerPart>(i);
    // The class check comes first, so ApplyToTarget may rely on the required class. One success
    // does not end the loop; the remaining parts are still served.
    if (PassesClassCheck(action, targetText, target, triggerPart, requiredClass) &&
        action->ApplyToTarget(triggerPart, triggerAI, instigator, target)) {
      result = true;
    }
  }
  return result;
}

const char* CAction::GetTargetText() const
{
  // The cast gives null both when there is no "Target" property and when it is not a character
  // string; ApplyToTargets then returns false.
  const auto* descriptor = dynamic_cast<const CCharStringProperty*>(GetClassInfo()->FindProperty("Target"));
  if (descriptor == nullptr) {
    return nullptr;
  }
  return static_cast<const COwnedText*>(descriptor->Field(PropertyTarget(this)))->Get();
}

bool CAction::ExecuteOnTargets(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, GetTargetText(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}
