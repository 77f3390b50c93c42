#pragma once
// CEntityOrvaneTeamMember: the entity of one member of the player's team: a
// walking character with its head drawn over the body, tied to its roster
// entry by index. It adds the team's move states (0 crouch, 1 walk, 2 run, 3
// run remembering the state to go back to), scales the damage it takes and
// the repair it gets by the difficulty and the member's stamina, tells the
// players' team bars of every change of health, can be shown with a
// replacement model, and carries that model in its network state.

#include "core/ScalarProperties.h"
#include "entities/EntityOverlayWalking.h"
#include "entities/TeamMemberState.h"

#include <cstdint>

class CNetMessage;
class CTeamMemberInfo;

class CEntityOrvaneTeamMember : public CEntityOverlayWalking, public CTeamMemberState
{
  DECLARE_PERSISTENT(CEntityOrvaneTeamMember)
public:
  // The divisor of damage and repair of a member without stamina data: that
  // of a fresh member.
  static constexpr float kFreshStaminaDivisor = 2.0f;
  // Squad members all but stop when they run into something, whatever their
  // body model says for the other entities that share it.
  static constexpr float kMemberBounceFactor = 0.1f;

  CEntityOrvaneTeamMember();

  // The move state follows the walking mode read with the entity; the head
  // becomes the portrait's and the body model is loaded.
  void AfterLoad() override;
  // With a replacement model only the plain entity is drawn (no head).
  void Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, int flags,
            int* extra) override;
  // int "Replacement Model", then the overlay walker's state.
  bool WriteNetState(CNetPacket& packet, bool withType) override;
  bool ReadNetState(CNetPacket& packet) override;
  // "CProcessDoneMessage" takes back a remembered move state and is always
  // handled here; every other message goes to the part's handling.
  bool HandleMessage(CAIMessage& message) override;
  // Scaled by the difficulty and divided by the stamina divisor; every
  // player's team bar shows the hit.
  void TakeDamage(float amount, int damageType, CLayerPart* source) override;
  // Divided by the stamina divisor; the team bars hear of it quietly.
  void Repair(float amount) override;
  // Not while the controls are locked or a game script runs.
  void UpdateInventory(float step) override;
  float GetBounceFactor() const override { return kMemberBounceFactor; }

  int GetMoveState() const override { return static_cast<int>(m_moveState); }
  // Remembers the current state when running with a way back (3); sets the
  // walking mode and the speed factor: crouch for 0, run for 2 and 3 (with
  // the "Speed" attribute's factor + 0.5 when the game knows that
  // attribute), walk otherwise.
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
  // Model index, 0 for none: the member shows that model until cleared,
  // keeping its facing; clearing it puts the member's own model back.
  void SetReplacementModel(int model);
  int GetReplacementModel() const { return m_replacementModel; }
  int GetOldModel() const { return m_oldModel; }
  // Empties the inventory and fills it from the roster record: for each of
  // its items whose definition the game knows, a clone of the definition's
  // default item, else a new plain (quantity -1) or counted item with the
  // record's quantity. No item is focused after.
  void BuildInventory();
  // value / maximum x 1.5 + 0.5 of the member's "Stamina": 0.5 exhausted,
  // 2.0 fresh; 2.0 too without the attribute or a maximum.
  float GetStaminaDivisor() const;
  // The damage the difficulty makes of an amount: x 0.55 at 1, as it is at
  // 2, plus (n - 2) x 0.33 of it (at most itself) above.
  static float ScaleDamageForDifficulty(float amount, int difficulty);

  // Host-to-player 12: the member made on a client from its network state.
  static void RegisterNetMessages(CNetPacket& packet);
  static CNetMessage& GetCreateMessage();

private:
  // The model, then the sequence of the current one's name when the model
  // has it; the facing is the caller's to keep.
  void SwitchToModel(int model);
  void SendHealthToTeamBars(bool show);

  std::uint32_t m_teamMemberIndex = 0;
  std::uint32_t m_moveState = 1;
  std::int32_t m_replacementModel = 0;
  std::int32_t m_oldModel = 0;
  COwnedText m_groupName;
  int m_rememberedMoveState = -1;
};
