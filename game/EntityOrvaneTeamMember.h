#pragma once
// CEntityOrvaneTeamMember: the entity of one member of the player's team: a
// walking character with an overlay, tied to its roster entry by index, with
// the team's move states (0 crouch, 1 walk, 2 run, 3 run remembering the
// state to go back to) and the name of its selection group.
//
// A first version: difficulty- and stamina-scaled damage
// and repair, the replacement model, the inventory from the roster, the
// speed attribute's factor when running and the network state come with the
// game subsystem.

#include "core/ScalarProperties.h"
#include "entities/EntityOverlayWalking.h"
#include "entities/TeamMemberState.h"

#include <cstdint>

class CTeamMemberInfo;

class CEntityOrvaneTeamMember : public CEntityOverlayWalking, public CTeamMemberState
{
  DECLARE_PERSISTENT(CEntityOrvaneTeamMember)
public:
  CEntityOrvaneTeamMember();

  // The move state follows the walking mode read with the entity.
  void AfterLoad() override;

  int GetMoveState() const override { return static_cast<int>(m_moveState); }
  // Remembers the current state when running with a way back (3); sets the
  // walking mode: crouch for 0, run for 2 and 3, walk otherwise.
  void SetMoveState(int state) override;
  int GetRememberedMoveState() const { return m_rememberedMoveState; }
  int GetTeamMemberIndex() const override { return static_cast<int>(m_teamMemberIndex); }
  void SetTeamMemberIndex(int index) { m_teamMemberIndex = static_cast<std::uint32_t>(index); }
  // The member's live roster record: the live game state's roster entry at
  // its index; null without a live game state or past the roster's end.
  CTeamMemberInfo* GetTeamMemberData() const;
  // Read from the live roster record; false without one.
  bool GetAttributeFactor(int attribute, float base, bool inverted, float& factor) const override;
  void SetGroupName(const char* name) override { m_groupName.Set(name); }
  const char* GetGroupName() const override { return m_groupName.Get(); }

private:
  std::uint32_t m_teamMemberIndex = 0;
  std::uint32_t m_moveState = 1;
  COwnedText m_groupName;
  int m_rememberedMoveState = -1;
};
