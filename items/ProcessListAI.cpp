/*
 * Finds the process of a wanted type that a map part offers. Names are first turned into an index
 * by FindProcessType, and the searches then compare indexes, with a negative one standing for an
 * unknown type. The part's own lists are searched before those of its entity's model, so a process
 * attached to the part hides one of the same type on the model. The pointers handed out still
 * belong to the lists.
 */
#include "items/ProcessListAI.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "items/Process.h"
#include "items/ProcessTypeListHolder.h"
#include "kernel/EntityBase.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CProcessListAI, 1.0f, CFlyweightLayerPartAI)

void CProcessListAI::DeclareProperties(CPropertyBuilder<CProcessListAI>& p)
{
  using C = CProcessListAI;
  p.CharString("Hot Spot", &C::m_hotSpot, nullptr);
  p.Array("Process", &C::m_processes,
          ObjectElement("Process", CProcess::GetStaticClassInfo(), CProcess::GetStaticClassInfo()), nullptr, true);
}

CProcessListAI::CProcessListAI()
{
  ResetProperties();
}

CProcessListAI::~CProcessListAI() = default;

void CProcessListAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  for (std::uint32_t i = 0; i < m_processes.GetCount(); ++i) {
    const CProcess* process = m_processes[i].Get();
    if (process != nullptr && process->DrawsDebug()) {
      process->DrawActivities(owner, frame);
    }
  }
}

// Null can mean an index past the end or an empty slot, so a loop over the count must test each
// result.
CProcess* CProcessListAI::GetProcess(std::uint32_t index) const
{
  return index < m_processes.GetCount() ? m_processes[index].Get() : nullptr;
}

void CProcessListAI::AddProcess(CProcess* process)
{
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Process"));
  auto* slot = static_cast<TObjectPtr<CProcess>*>(descriptor->AppendElement(PropertyTarget(this)));
  if (slot != nullptr) {
    slot->Reset(process);
  } else {
    // Ownership passed to this call, so a process that got no slot is deleted here.
    delete process;
  }
}

CProcess* CProcessListAI::FindProcessOfType(const char* typeName) const
{
  return FindProcessOfTypeIndex(FindProcessType(typeName));
}

// Empty slots are skipped and the first match wins; a second process of the same type can be
// reached through GetProcess alone.
CProcess* CProcessListAI::FindProcessOfTypeIndex(int typeIndex) const
{
  // An unknown type name arrives here as -1 and must not be compared with the stored types.
  if (typeIndex < 0) {
    return nullptr;
  }
  for (std::uint32_t i = 0; i < m_processes.GetCount(); ++i) {
    CProcess* process = m_processes[i].Get();
    if (process != nullptr && process->GetProcessType() == typeIndex) {
      return process;
    }
  }
  return nullptr;
}

// Returns the first list even if it holds no processes. A null part ends the loop before it
// starts.
CProcessListAI* FindAttachedProcessList(const CLayerPart* part)
{
  for (std::uint32_t i = 0; part != nullptr && i < part->GetAICount(); ++i) {
    if (auto* list = dynamic_cast<CProcessListAI*>(part->GetAI(i))) {
      return list;
    }
  }
  return nullptr;
}

CProcess* FindProcessForPart(const CLayerPart* part, int typeIndex)
{
  if (part == nullptr || typeIndex < 0) {
    return nullptr;
  }
  // A list without the type does not end the search: if the first list has only type 2 and the
  // second has type 5, asking for 5 finds it in the second.
  for (std::uint32_t i = 0; i < part->GetAICount(); ++i) {
    const auto* list = dynamic_cast<const CProcessListAI*>(part->GetAI(i));
    if (CProcess* process = list != nullptr ? list->FindProcessOfTypeIndex(typeIndex) : nullptr) {
      return process;
    }
  }
  // A part that is not an entity, or an entity without a model, leaves model null, and the loop
  // below does not run.
  const auto* entity = dynamic_cast<const CEntityBase*>(part);
  const CModel* model = entity != nullptr ? entity->GetModel() : nullptr;
  for (std::uint32_t i = 0; model != nullptr && i < model->GetActivityCount(); ++i) {
    const auto* list = dynamic_cast<const CProcessListAI*>(model->GetActivity(i));
    if (CProcess* process = list != nullptr ? list->FindProcessOfTypeIndex(typeIndex) : nullptr) {
      return process;
    }
  }
  return nullptr;
}

CProcess* FindProcessForPartByName(const CLayerPart* part, const char* typeName)
{
  return FindProcessForPart(part, FindProcessType(typeName));
}
