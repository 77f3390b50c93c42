#pragma once
// CProcessListAI: the processes a part offers, attached to the part itself
// or listed among the activities of its entity's model (one instance then
// serves every entity of the model). "Hot Spot" may name another part whose
// shape alone counts as hovering over the owner.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CProcess;

class CProcessListAI : public CFlyweightLayerPartAI
{
  DECLARE_PERSISTENT(CProcessListAI)
public:
  CProcessListAI();
  ~CProcessListAI() override;

  // The debug shapes of the activities of every process that asks for them.
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // The first process of the type of that name; none when "Process Types"
  // lacks the name or no process has the type.
  CProcess* FindProcessOfType(const char* typeName) const;
  // The same by the type's index; -1 gives none.
  CProcess* FindProcessOfTypeIndex(int typeIndex) const;

  // The name of the part whose shape is the owner's hot spot; null for none.
  const char* GetHotSpot() const { return m_hotSpot.Get(); }
  void SetHotSpot(const char* name) { m_hotSpot.Set(name); }
  std::uint32_t GetProcessCount() const { return m_processes.GetCount(); }
  CProcess* GetProcess(std::uint32_t index) const;
  // Appends a process and takes it over (tools and tests).
  void AddProcess(CProcess* process);

private:
  COwnedText m_hotSpot;
  TArray<TObjectPtr<CProcess>> m_processes;
};

// The process of that type the part offers: its attached process lists
// first, in order, then those among its model's activities; none otherwise.
CProcess* FindProcessForPart(const CLayerPart* part, int typeIndex);
// The same by the type's name; a name "Process Types" lacks gives none.
CProcess* FindProcessForPartByName(const CLayerPart* part, const char* typeName);
// The first process list attached to the part (its model's are not asked).
CProcessListAI* FindAttachedProcessList(const CLayerPart* part);
