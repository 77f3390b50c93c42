/*
 * Registers the saved properties of one player's record and manages its stored selection groups.
 * Groups are read straight from the member array, while appending and emptying go through the
 * property descriptor.
 */
#include "missions/OrvaneNetSaveData.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimatedViewArea.h"
#include "entities/EntityCharacter.h"

IMPLEMENT_PERSISTENT(COrvaneNetSaveData, 1.0f, CPersistentObject)

namespace
{
CArrayProperty& GroupsDescriptor()
{
  // Looked up on the first call and kept; the name must stay the one DeclareProperties registers,
  // as the result is dereferenced without a test.
  static auto* descriptor =
      static_cast<CArrayProperty*>(COrvaneNetSaveData::GetStaticClassInfo()->FindProperty("Selection Group"));
  return *descriptor;
}
} // namespace

void COrvaneNetSaveData::DeclareProperties(CPropertyBuilder<COrvaneNetSaveData>& p)
{
  p.Embedded("Selected List", &COrvaneNetSaveData::m_selectedList);
  p.Array("Selection Group", &COrvaneNetSaveData::m_selectionGroups,
          ObjectElement("Selection Group", CGroupSelectionList::GetStaticClassInfo()), nullptr, true);
  p.ObjectRef("Cur Alert", &COrvaneNetSaveData::m_curAlert, CEntityCharacter::GetStaticClassInfo());
  p.Unsigned("Vision State", &COrvaneNetSaveData::m_visionState, 0);
  p.ObjectRef("Vision Cone", &COrvaneNetSaveData::m_visionCone, CEntityAnimatedViewArea::GetStaticClassInfo());
}

CGroupSelectionList* COrvaneNetSaveData::GetSelectionGroup(std::uint32_t index) const
{
  // An index past the last group gives null.
  return index < m_selectionGroups.GetCount() ? m_selectionGroups[index].Get() : nullptr;
}

void COrvaneNetSaveData::AppendSelectionGroup(CGroupSelectionList* group)
{
  static_cast<TObjectPtr<CGroupSelectionList>*>(GroupsDescriptor().AppendElement(PropertyTarget(this)))->Reset(group);
}

void COrvaneNetSaveData::DeleteSelectionGroups()
{
  GroupsDescriptor().Resize(PropertyTarget(this), 0);
}

void COrvaneNetSaveData::CopyPropertiesFrom(const CPersistentObject& other)
{
  CPersistentObject::CopyPropertiesFrom(other);
  if (const auto* record = dynamic_cast<const COrvaneNetSaveData*>(&other)) {
    // These two fields are not declared as properties, so they are copied by hand; another unsaved
    // field that must survive a move needs its own line here.
    m_playerId = record->m_playerId;
    m_sent = record->m_sent;
  }
}
