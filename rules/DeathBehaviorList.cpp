#include "rules/DeathBehaviorList.h"

#include "core/EngineState.h"
#include "core/FileList.h"
#include "core/PropertyBuilder.h"
#include "core/ResourceFolderSearch.h"
#include "core/TextObjectFile.h"
#include "entities/BehaviorActivity.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Behaviors"));
  auto* slot = static_cast<TObjectPtr<CEntityBehavior>*>(descriptor->AppendElement(PropertyTarget(this)));
  if (slot != nullptr) {
    slot->Reset(behavior);
  } else {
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
      activity->GetQueue().Add(dynamic_cast<CEntityBehavior*>(behavior->Clone()));
    }
  }
  entity->AddAI(activity);
}

CDeathBehaviorList::CDeathBehaviorList() : CIndexedResourceTable(true, "Death Behaviors")
{
  ResetToNone();
  GetNamedListRegistry().Add(kTitle, this, 0);
}

void CDeathBehaviorList::ResetToNone()
{
  const char* names[] = {"!None"};
  SetEntries(names, 1);
}

CPersistentObject* CDeathBehaviorList::Load(const char* folder, const char* name, CPersistentObject** entryObject)
{
  std::string path = folder;
  if (!path.empty() && path.back() != '/') {
    path += '/';
  }
  path += name;
  path += ".txt";
  return LoadObjectFile(path.c_str(), 0, false, entryObject);
}

CDeathBehaviorListDefinition* CDeathBehaviorList::GetDefinition(int index)
{
  return dynamic_cast<CDeathBehaviorListDefinition*>(GetEntry(index));
}

CDeathBehaviorList& GetDeathBehaviorList()
{
  static CDeathBehaviorList list;
  return list;
}

int LoadDeathBehaviorList()
{
  // Found as the other definition lists are: ".txt" files, or their source
  // folders below "Cache".
  CDeathBehaviorList& list = GetDeathBehaviorList();
  const std::vector<std::string> names =
      CResourceFolderSearch::Extension("TXT", CResourceFolderSearch::kPropertyKind).Collect(list.GetFolder());
  if (names.empty()) {
    list.ResetToNone();
    return list.GetEntryCount();
  }
  std::vector<const char*> pointers;
  for (const std::string& name : names) {
    pointers.push_back(name.c_str());
  }
  list.SetEntries(pointers.data(), static_cast<int>(pointers.size()));
  return list.GetEntryCount();
}

namespace
{
// Made at start-up, so that the death-type properties find the list by title.
const bool kDeathBehaviorListMade = (GetDeathBehaviorList(), true);
const bool kDeathBehaviorListResetAdded = AddEngineStateReset([] { GetDeathBehaviorList().ResetToNone(); });
} // namespace
