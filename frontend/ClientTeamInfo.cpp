/*
 * Keeps display records for team members: selection, hover highlight, class icon and damage blink.
 * The records sit in one list and are found by member id; AddClientTeamInfo builds them,
 * UpdateClientTeamInfos advances them and DeleteClientTeamInfos drops them. Start-up code
 * registers a creator, through which a record can be added by id, and an engine reset that empties
 * the list.
 */
#include "frontend/ClientTeamInfo.h"

#include "core/EngineState.h"
#include "core/PropertyBuilder.h"
#include "core/RefString.h"
#include "frontend/InterfaceGraphicsTable.h"
#include "graphics/FrameTable.h"
#include "missions/ClientTeamInfoCreator.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "missions/actions/MissionGame.h"
#include "rules/CharacterLists.h"
#include "scripting/LenientEnumProperty.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(CClientTeamInfo, 1.0f, CPersistentObject)

namespace
{
// The head icon fades between grey and colour in 1 / 4 s.
constexpr float kIconFadeRate = 4.0f;
constexpr float kIconMinimumBrightness = 0.5f;
// The hover highlight fades in and out in 1 / 4 s.
constexpr float kHoverFadeRate = 4.0f;
constexpr float kDamageDisplaySeconds = 2.0f;
constexpr float kDamageBlinkSeconds = 0.25f;

CNamedList* InterfaceGraphicsList()
{
  return &GetInterfaceGraphicsTable();
}

// The comma expression makes the call for its effect and then yields true, because only the
// initialiser of a variable lets code run at start-up.
const bool kClientTeamInfoCreatorSet = (SetClientTeamInfoCreator([](int id) { AddClientTeamInfo(id); }), true);
const bool kClientTeamInfoResetAdded = AddEngineStateReset(&DeleteClientTeamInfos);
} // namespace

void CClientTeamInfo::DeclareProperties(CPropertyBuilder<CClientTeamInfo>& p)
{
  using C = CClientTeamInfo;
  p.Byte("Is Selected", &C::m_isSelected);
  // No default entry: an empty name reads back as -1, none.
  p.AddDescriptor(
      new CLenientEnumProperty("Class Icon", CFieldAccess::Of(&C::m_classIcon), &InterfaceGraphicsList, "", -1));
  p.Byte("Display Damage", &C::m_displayDamage);
  p.Float("Damage Time", &C::m_damageTime).Unit("Seconds");
  p.Byte("Is Hovering", &C::m_isHovering);
  p.Float("Cur Hovering", &C::m_curHovering, 0.0f, 1, 0.0f, 1.0f);
  p.Int("Static Frame", &C::m_staticFrame);
  p.Float("Blink Time", &C::m_blinkTime).Unit("Seconds");
  p.Float("Percent HPS", &C::m_percentHps, 1.0f);
}

CClientTeamInfo::CClientTeamInfo() : m_iconBlitter(1.0f, kIconFadeRate)
{
  m_iconBlitter.SetParams(0.0f, kIconMinimumBrightness);
  // The same target that SetSelected uses for false, so a new record starts as an unselected one.
  m_iconBlitter.SetTarget(0.0f);
}

CClientTeamInfo::~CClientTeamInfo() = default;

void CClientTeamInfo::SetMember(int memberId)
{
  m_memberId = memberId;
  // Cleared first, so that a member who is not found, or has no field name, does not keep an
  // earlier member's icon.
  m_classIcon = -1;
  const CTeamMemberInfo* member = GetMember();
  const char* field = member != nullptr ? GetCharacterFieldTable().GetName(member->GetField()) : nullptr;
  if (field == nullptr) {
    return;
  }
  // A field named Medic would give the name Interface/Team Bar/Medic Icon.
  CRefString iconName("Interface/Team Bar/");
  iconName += field;
  iconName += " Icon";
  m_classIcon = GetInterfaceGraphicsTable().Find(iconName.GetText());
  if (m_classIcon >= 0) {
    GetInterfaceGraphicsTable().GetFrame(m_classIcon);
  }
}

CTeamMemberInfo* CClientTeamInfo::GetMember() const
{
  // The member is looked up by id on each call and not stored, so the record holds no pointer into
  // the roster. Without a mission state the result is null.
  const COrvaneSaveData* state = FindMissionState(nullptr, nullptr);
  return state != nullptr ? state->GetRosterMember(m_memberId) : nullptr;
}

void CClientTeamInfo::Update(float seconds)
{
  m_iconBlitter.Update(seconds);
  const float hoverStep = kHoverFadeRate * seconds;
  // An update of 0.1 seconds moves the value by 0.4, so a hover goes 0, 0.4, 0.8 and then stops at
  // 1.
  m_curHovering =
      m_isHovering != 0 ? std::min(1.0f, m_curHovering + hoverStep) : std::max(0.0f, m_curHovering - hoverStep);
  UpdateDamageBlink(seconds);
}

void CClientTeamInfo::UpdateDamageBlink(float seconds)
{
  // The clamp below brings the timer to exactly 0, so this test is exact. The update after that
  // turns the display off, whichever phase the blink was in.
  if (m_damageTime == 0.0f) {
    m_displayDamage = 0;
    return;
  }
  m_damageTime = std::max(0.0f, m_damageTime - seconds);
  m_blinkTime -= seconds;
  if (m_blinkTime > 0.0f) {
    return;
  }
  // The interval starts afresh and drops any excess, so a long update flips the display once and
  // not several times.
  m_blinkTime = kDamageBlinkSeconds;
  m_displayDamage = m_displayDamage != 0 ? 0 : 1;
}

void CClientTeamInfo::SetSelected(bool selected, bool /*playVoice*/)
{
  m_isSelected = selected ? 1 : 0;
  m_iconBlitter.SetTarget(selected ? 1.0f : 0.0f);
}

void CClientTeamInfo::ShowDamage(float fraction, bool show)
{
  // Only a drop that leaves something is shown: 1.0 to 0.7 is, while 0.7 to 0.9 and a fall to 0
  // are not.
  if (show && fraction != 0.0f && fraction < m_percentHps) {
    m_displayDamage = 1;
    // A further hit during a running display renews its two seconds but leaves the blink interval
    // as it is.
    if (m_damageTime == 0.0f) {
      m_blinkTime = kDamageBlinkSeconds;
    }
    m_damageTime = kDamageDisplaySeconds;
  }
  // Stored whether or not anything was shown, so the next call compares with the latest value.
  m_percentHps = fraction;
}

std::vector<std::unique_ptr<CClientTeamInfo>>& GetClientTeamInfoList()
{
  // Built on the first call, so start-up code elsewhere can use the list whatever the order of
  // initialisation.
  static std::vector<std::unique_ptr<CClientTeamInfo>> records;
  return records;
}

int FindClientTeamInfo(int memberId)
{
  const auto& records = GetClientTeamInfoList();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i]->GetMemberId() == memberId) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

CClientTeamInfo* GetClientTeamInfo(int memberId)
{
  const int position = FindClientTeamInfo(memberId);
  return position >= 0 ? GetClientTeamInfoList()[static_cast<std::size_t>(position)].get() : nullptr;
}

CClientTeamInfo* AddClientTeamInfo(int memberId)
{
  // An id that is already listed keeps its record and state, so adding it again is harmless to
  // both.
  if (CClientTeamInfo* existing = GetClientTeamInfo(memberId)) {
    return existing;
  }
  auto record = std::make_unique<CClientTeamInfo>();
  // Must come before SetMember, or the icon that it finds would be put back to the default.
  record->ResetProperties();
  record->SetMember(memberId);
  // The list owns the records through pointers, so a record's address stays valid when the list
  // grows, until the list is cleared.
  GetClientTeamInfoList().push_back(std::move(record));
  return GetClientTeamInfoList().back().get();
}

void UpdateClientTeamInfos(float seconds)
{
  for (const auto& record : GetClientTeamInfoList()) {
    record->Update(seconds);
  }
}

void DeleteClientTeamInfos()
{
  GetClientTeamInfoList().clear();
}
