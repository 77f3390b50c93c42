/*
 * Ties a walking entity to its roster entry and keeps its move state in step with its movement
 * speed. On loading, the speed decides the state; afterwards SetMoveState sets both. Roster data
 * is looked up afresh on each call, so no pointer to it is held here.
 */
#include "game/EntityOrvaneTeamMember.h"

#include "core/PropertyBuilder.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "world/LayerGame.h"

namespace
{
constexpr int kMoveCrouch = 0;
constexpr int kMoveWalk = 1;
constexpr int kMoveRun = 2;
constexpr int kMoveRunAndBack = 3;
} // namespace

IMPLEMENT_PERSISTENT(CEntityOrvaneTeamMember, 2.0f, CEntityOverlayWalking)

void CEntityOrvaneTeamMember::DeclareProperties(CPropertyBuilder<CEntityOrvaneTeamMember>& p)
{
  p.Unsigned("Team Member Info", &CEntityOrvaneTeamMember::m_teamMemberIndex, 0);
  p.Unsigned("Team Member Move State", &CEntityOrvaneTeamMember::m_moveState, 1);
  p.CharString("Debug/Group Name", &CEntityOrvaneTeamMember::m_groupName, nullptr, 3);
}

CEntityOrvaneTeamMember::CEntityOrvaneTeamMember() = default;

void CEntityOrvaneTeamMember::AfterLoad()
{
  CEntityOverlayWalking::AfterLoad();
  // A load never yields state 3: a running entity gets 2.
  switch (GetMovementSpeed()) {
  case MovementCrouch:
    m_moveState = kMoveCrouch;
    break;
  case MovementRun:
    m_moveState = kMoveRun;
    break;
  default:
    m_moveState = kMoveWalk;
    break;
  }
}

void CEntityOrvaneTeamMember::SetMoveState(int state)
{
  // Must come before m_moveState is overwritten: going from walk (1) to state 3 remembers 1, while
  // any other new state resets the memory to -1.
  m_rememberedMoveState = state == kMoveRunAndBack ? static_cast<int>(m_moveState) : -1;
  m_moveState = static_cast<std::uint32_t>(state);
  if (state == kMoveCrouch) {
    SetMovementSpeed(MovementCrouch);
  } else if (state == kMoveRun || state == kMoveRunAndBack) {
    SetMovementSpeed(MovementRun);
  } else {
    SetMovementSpeed(MovementWalk);
  }
}

CTeamMemberInfo* CEntityOrvaneTeamMember::GetTeamMemberData() const
{
  CLayerGame* game = GetLayerGame();
  // The cast gives null for missing save data as well as for data of another type.
  const auto* saveData = game != nullptr ? dynamic_cast<const COrvaneSaveData*>(game->GetSaveData()) : nullptr;
  return saveData != nullptr ? saveData->GetRosterMember(GetTeamMemberIndex()) : nullptr;
}

bool CEntityOrvaneTeamMember::GetAttributeFactor(int attribute, float base, bool inverted, float& factor) const
{
  const CTeamMemberInfo* data = GetTeamMemberData();
  // factor stays untouched here, so callers must check the result first.
  if (data == nullptr) {
    return false;
  }
  factor = data->GetAttributeFactor(attribute, base, inverted);
  return true;
}
