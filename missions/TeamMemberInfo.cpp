/*
 * Describes a roster character whose gender, race, body and head icon are read through its
 * portrait's frame, so a change of portrait changes them too. The default attribute values and
 * field depend on that race. ResetProperties computes them for the portrait set at that moment and
 * records the race in m_resetRace. AfterLoadHook, which has to run once the file's properties are
 * in, recomputes what is still at its default if the race is now another. m_fieldGiven tells it
 * whether the field was set through SetField.
 */
#include "missions/TeamMemberInfo.h"

#include "core/PropertyBuilder.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "missions/CharacterIconTable.h"
#include "missions/OrvaneFrame.h"
#include "missions/OrvaneInventoryItemHolder.h"
#include "missions/TeamMemberAttribute.h"
#include "rules/AttributeDefinition.h"
#include "rules/CharacterLists.h"
#include "rules/DialogLineProperty.h"
#include "rules/DialogScript.h"
#include "rules/FieldDefinition.h"
#include "rules/RaceDefinition.h"
#include "scripting/LenientEnumProperty.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(CTeamMemberInfo, 1.0f, CPersistentObject)

namespace
{
// An attribute's value before its race's modifier.
constexpr float kBaseAttributeValue = 50.0f;

// The lookup by name runs once, on the first call. The declared property has to keep this name and
// type, since the cast and the dereference rely on both.
CArrayProperty& AttributeArrayDescriptor()
{
  static auto* descriptor =
      static_cast<CArrayProperty*>(CTeamMemberInfo::GetStaticClassInfo()->FindProperty("Attribute"));
  return *descriptor;
}

CDialogLineProperty& CharacterTextDescriptor()
{
  static auto* descriptor =
      static_cast<CDialogLineProperty*>(CTeamMemberInfo::GetStaticClassInfo()->FindProperty("Character Text"));
  return *descriptor;
}

CNamedList* PortraitList()
{
  return &GetCharacterPortraitTable();
}
CNamedList* RankList()
{
  return &GetCharacterRankTable();
}
CNamedList* FieldList()
{
  return &GetCharacterFieldTable();
}
} // namespace

void CTeamMemberInfo::DeclareProperties(CPropertyBuilder<CTeamMemberInfo>& p)
{
  p.String("First Name", &CTeamMemberInfo::m_firstName, "");
  p.String("Last Name", &CTeamMemberInfo::m_lastName, "");
  p.AddDescriptor(new CLenientEnumProperty("Rank", CFieldAccess::Of(&CTeamMemberInfo::m_rank), &RankList, nullptr, 0));
  // A write through the setter also sets m_fieldGiven, which keeps AfterLoadHook from replacing
  // the field.
  p.AddDescriptor(
       new CLenientEnumProperty("Field", CFieldAccess::Of(&CTeamMemberInfo::m_field), &FieldList, nullptr, 0))
      .Setter(&CTeamMemberInfo::SetField);
  p.AddDescriptor(
      new CLenientEnumProperty("Portrait", CFieldAccess::Of(&CTeamMemberInfo::m_portrait), &PortraitList, nullptr, 0));
  p.Byte("Is Available", &CTeamMemberInfo::m_isAvailable, 1);
  p.EnumOfList("Description/Character Script", &CTeamMemberInfo::m_characterScript, "Dialog Scripts", "Dialog Script")
      .Setter(&CTeamMemberInfo::SetCharacterScript);
  p.AddDescriptor(new CDialogLineProperty("Description/Character Text",
                                          CFieldAccess::Of(&CTeamMemberInfo::m_characterText),
                                          CFieldAccess::Of(&CTeamMemberInfo::m_characterScript)));
  p.Array("Attributes/Attribute", &CTeamMemberInfo::m_attributes,
          ObjectElement("Attribute", CTeamMemberAttribute::GetStaticClassInfo(),
                        CTeamMemberAttribute::GetStaticClassInfo()));
  p.Array("Inventory/Inventory", &CTeamMemberInfo::m_inventory,
          ObjectElement("Inventory Item", COrvaneInventoryItemHolder::GetStaticClassInfo(),
                        COrvaneInventoryItemHolder::GetStaticClassInfo()));
}

void CTeamMemberInfo::ResetProperties()
{
  CPersistentObject::ResetProperties();

  CArrayProperty& attributes = AttributeArrayDescriptor();
  // Emptied first, so a repeated reset does not append a second set of attributes.
  attributes.Resize(PropertyTarget(this), 0);
  CNamedList* attributeList = GetAttributeList();
  // GetRace depends on m_portrait, so this has to come after the base reset.
  const int race = GetRace();
  for (int i = 0; i < attributeList->GetCount(); ++i) {
    auto* attribute = new CTeamMemberAttribute;
    attribute->ResetProperties();
    // The entry at position i gets kind i; HasDefaultAttributes relies on that order.
    attribute->SetKind(i);
    attribute->SetValue(DefaultAttributeValue(race, i));
    static_cast<TObjectPtr<CTeamMemberAttribute>*>(attributes.AppendElement(PropertyTarget(this)))->Reset(attribute);
  }

  // Without "Ensign" the rank is entry 0: an index of -1 would be written as
  // no name and read back as entry 0 anyway.
  m_rank = std::max(RankList()->Find("Ensign"), 0);
  m_field = FindFirstFieldFor(race);
  m_resetRace = race;
  // Cleared after the base reset, so only a SetField call made later counts as a given field.
  m_fieldGiven = false;
}

// With a modifier of 10 the value is 60; a race without a definition gives plain 50. The sum is
// not clamped here.
float CTeamMemberInfo::DefaultAttributeValue(int race, int attribute)
{
  const CRaceDefinition* definition = GetRaceDefinition(race);
  return kBaseAttributeValue + (definition != nullptr ? definition->GetModifierValue(attribute) : 0.0f);
}

// True only when the list has one entry per attribute, in list order, each exactly equal to the
// computed default. The exact float comparison suits values left by the reset, which come from the
// same calculation. One changed, missing or moved entry makes the whole list count as the file's
// own.
bool CTeamMemberInfo::HasDefaultAttributes(int race) const
{
  if (m_attributes.GetCount() != static_cast<std::uint32_t>(GetAttributeList()->GetCount())) {
    return false;
  }
  for (std::uint32_t i = 0; i < m_attributes.GetCount(); ++i) {
    const CTeamMemberAttribute* attribute = m_attributes[i].Get();
    const int kind = static_cast<int>(i);
    if (attribute == nullptr || attribute->GetKind() != kind ||
        attribute->GetValue() != DefaultAttributeValue(race, kind)) {
      return false;
    }
  }
  return true;
}

// The reset ran before the file named the portrait: what the file left to
// the defaults follows the race of the portrait it names.
void CTeamMemberInfo::AfterLoadHook()
{
  CPersistentObject::AfterLoadHook();
  const int race = GetRace();
  if (race == m_resetRace) {
    return;
  }
  // The test uses the old race, so it must come before m_resetRace is updated. If the old race's
  // modifier is 5 and the new one's is -10, an untouched 55 becomes 40. A true answer also means
  // that no slot is null, which the loop relies on.
  if (HasDefaultAttributes(m_resetRace)) {
    for (std::uint32_t i = 0; i < m_attributes.GetCount(); ++i) {
      m_attributes[i]->SetValue(DefaultAttributeValue(race, static_cast<int>(i)));
    }
  }
  if (!m_fieldGiven) {
    m_field = FindFirstFieldFor(race);
  }
  // Recorded so that a second call with the same portrait race returns early.
  m_resetRace = race;
}

void CTeamMemberInfo::SetField(int field)
{
  m_field = field;
  m_fieldGiven = true;
}

void CTeamMemberInfo::SetCharacterScript(int script)
{
  m_characterScript = script;
  // A line index belongs to its script; at 0, GetDescriptionText answers null until a line is
  // chosen.
  m_characterText = 0;
}

// The cast also gives null for an entry that is not a COrvaneFrame. The index getters below then
// answer 0, which a caller cannot tell from a real index 0.
COrvaneFrame* CTeamMemberInfo::GetPortraitFrame() const
{
  return dynamic_cast<COrvaneFrame*>(GetCharacterPortraitTable().GetEntry(m_portrait));
}

int CTeamMemberInfo::GetGender() const
{
  const COrvaneFrame* frame = GetPortraitFrame();
  return frame != nullptr ? frame->GetGender() : 0;
}

int CTeamMemberInfo::GetRace() const
{
  const COrvaneFrame* frame = GetPortraitFrame();
  return frame != nullptr ? frame->GetRace() : 0;
}

int CTeamMemberInfo::GetBodyModel() const
{
  const COrvaneFrame* frame = GetPortraitFrame();
  return frame != nullptr ? frame->GetBodyModel() : 0;
}

int CTeamMemberInfo::GetHeadIcon() const
{
  const COrvaneFrame* frame = GetPortraitFrame();
  return frame != nullptr ? frame->GetHeadIcon() : 0;
}

CFrame* CTeamMemberInfo::GetHeadIconFrame() const
{
  return GetCharacterIconTable().GetFrame(GetHeadIcon());
}

void CTeamMemberInfo::PreloadPortraitResources() const
{
  const COrvaneFrame* frame = GetPortraitFrame();
  if (frame == nullptr) {
    return;
  }
  // The results are dropped; the calls are made only for the loading they cause.
  GetModelTable().GetModel(frame->GetBodyModel());
  GetModelTable().GetModel(frame->GetHeadModel());
  GetHeadIconFrame();
}

void CTeamMemberInfo::GetFullName(CRefString& out) const
{
  const bool hasFirst = !m_firstName.IsEmpty();
  const bool hasLast = !m_lastName.IsEmpty();
  if (hasFirst && hasLast) {
    out = m_firstName;
    out += " ";
    out += m_lastName;
  } else if (hasFirst) {
    out = m_firstName;
  } else if (hasLast) {
    out = m_lastName;
  } else {
    out = "NO NAME";
  }
}

// With both names empty the result is empty, where GetFullName gives "NO NAME".
void CTeamMemberInfo::GetListName(CRefString& out) const
{
  if (m_lastName.IsEmpty()) {
    out = m_firstName;
    return;
  }
  out = m_lastName;
  out += ", ";
  out += m_firstName;
}

const char* CTeamMemberInfo::GetDescriptionText() const
{
  if (m_characterText == 0) {
    return nullptr;
  }
  // The script is found through the property's descriptor, which was given access to the field
  // holding the script index.
  CDialogScript* script = CharacterTextDescriptor().FindScript(PropertyTarget(this));
  return script != nullptr ? script->GetText(m_characterText) : nullptr;
}

// For a base of 0.5 and a value of 75 out of 100, the factor is 0.5 + 0.5 * 0.75 = 0.875, or
// inverted 0.5 + 0.25 * 0.5 = 0.625. A full value gives 1, or inverted the base; a value of 0
// gives the reverse.
float CTeamMemberInfo::GetAttributeFactor(int kind, float base, bool inverted) const
{
  for (std::uint32_t i = 0; i < m_attributes.GetCount(); ++i) {
    const CTeamMemberAttribute* attribute = m_attributes[i].Get();
    if (attribute == nullptr || attribute->GetKind() != kind) {
      continue;
    }
    const float ratio = attribute->GetValue() / attribute->GetMaximum();
    return inverted ? base + (1.0f - ratio) * (1.0f - base) : base + (1.0f - base) * ratio;
  }
  return 1.0f;
}

// Null for an index past the end and also for an empty slot.
CTeamMemberAttribute* CTeamMemberInfo::GetAttribute(std::uint32_t index) const
{
  return index < m_attributes.GetCount() ? m_attributes[index].Get() : nullptr;
}

COrvaneInventoryItemHolder* CTeamMemberInfo::GetInventoryItem(std::uint32_t index) const
{
  return index < m_inventory.GetCount() ? m_inventory[index].Get() : nullptr;
}
