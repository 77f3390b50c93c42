/*
 * Keeps named sets of entity behaviours and hands copies of them to dying entities. A definition's
 * array is filled through its property, and ApplyTo clones that array into the queue of a new
 * activity. The table creates itself at start-up with "!None", and LoadDeathBehaviorList later
 * fills it from the folder.
 */
#include "rules/DeathBehaviorList.h"

#include "core/EngineState.h"
#include "core/FileList.h"
#include "core/PropertyBuilder.h"
#include "entities/BehaviorActivity.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"

IMPLEMENT_PERSISTENT(CDeathBehaviorListDefinition, 1.0f, CPersistentObject)

void CDeathBehaviorListDefinition::DeclareProperties(CPropertyBuilder<CDeathBehaviorListDefinition>& p)
{
  p.Array("Behaviors", &CDeathBehaviorListDefinition::m_behaviors,
          ObjectElement("Death Behaviors", CEntityBehavior::GetStaticClassInfo()));
}

CEntityBehavior* CDeathBehaviorListDefinition::GetBehavior(std::uint32_t index) const
{
  return index < m_behaviors.GetCount() ? m_behaviors[index].Get() : nullptr;
}

void CDeathBehaviorListDefinition::AddBehavior(CEntityBehavior* behavior)
{
  // Looked up once and kept; the name must match the one given in DeclareProperties, since the
  // result is used without a null check.
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Behaviors"));
  auto* slot = static_cast<TObjectPtr<CEntityBehavior>*>(descriptor->AppendElement(PropertyTarget(this)));
  if (slot != nullptr) {
    slot->Reset(behavior);
  } else {
    // The behaviour belongs to this method from the call on, so it is deleted when no slot could
    // be appended.
    delete behavior;
  }
}

void CDeathBehaviorListDefinition::ApplyTo(CLayerPart* entity) const
{
  if (m_behaviors.GetCount() == 0 || entity == nullptr) {
    return;
  }
  auto* activity = new CBehaviorActivity();
  activity->ResetProperties();
  for (std::uint32_t i = 0; i < m_behaviors.GetCount(); ++i) {
    if (CEntityBehavior* behavior = m_behaviors[i].Get()) {
      // The queue gets clones, so the definition keeps its own behaviours and can be applied to
      // further entities.
      activity->GetQueue().Add(dynamic_cast<CEntityBehavior*>(behavior->Clone()));
    }
  }
  entity->AddAI(activity);
}

CDeathBehaviorList::CDeathBehaviorList()
    : CDefinitionTable(kTitle, "Death Behaviors", ".txt", "CDeathBehaviorListDefinition", false)
{
  ResetToNone();
  GetNamedListRegistry().Add(kTitle, this, 0);
}

void CDeathBehaviorList::ResetToNone()
{
  const char* names[] = {"!None"};
  SetEntries(names, 1);
}

CDeathBehaviorListDefinition* CDeathBehaviorList::GetDefinition(int index)
{
  // The cast gives null when the entry's object is of another class.
  return dynamic_cast<CDeathBehaviorListDefinition*>(GetEntry(index));
}

CDeathBehaviorList& GetDeathBehaviorList()
{
  static CDeathBehaviorList list;
  return list;
}

int LoadDeathBehaviorList()
{
  CDeathBehaviorList& list = GetDeathBehaviorList();
  // When nothing was filled, "!None" is put back, so entry 0 still exists for properties that
  // default to it.
  if (list.Fill() == 0) {
    list.ResetToNone();
  }
  return list.GetEntryCount();
}

namespace
{
// Made at start-up, so that the death-type properties find the list by title.
const bool kDeathBehaviorListMade = (GetDeathBehaviorList(), true);
const bool kDeathBehaviorListResetAdded = AddEngineStateReset([] { GetDeathBehaviorList().ResetToNone(); });
} // namespace
