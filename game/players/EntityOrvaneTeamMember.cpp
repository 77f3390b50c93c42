/*
 * Ties a walking entity to its roster record and keeps the two in step. Nothing of the record is
 * cached here: each use looks it up again through the live game state by the member's index, so
 * every such path has an answer for a missing state or record. Damage and repair pass through the
 * stamina divisor, then the base class, and only then go to the team bars, which are sent the
 * health left after the change. Move states set the walking mode and play ratio together, and a
 * finished process brings a remembered state back.
 */
#include "game/players/EntityOrvaneTeamMember.h"

#include "core/PropertyBuilder.h"
#include "game/Orvane.h"
#include "graphics/Model.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItemDefinition.h"
#include "items/orvane/OrvaneCountInventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "kernel/messages/ProcessDoneMessage.h"
#include "missions/OrvaneFrame.h"
#include "missions/OrvaneInventoryItemHolder.h"
#include "missions/OrvanePlayerReports.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberAttribute.h"
#include "missions/TeamMemberInfo.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"
#include "rules/AttributeDefinition.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int kMoveCrouch = 0;
constexpr int kMoveWalk = 1;
constexpr int kMoveRun = 2;
constexpr int kMoveRunAndBack = 3;
// Added to the "Speed" factor for the play ratio of a run: a factor of 1.0 plays at 1.5.
constexpr float kRunSpeedBonus = 0.5f;

class CTeamMemberCreateMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CEntityOrvaneTeamMember network create"; }
  bool IsPartCreateMessage() const override { return true; }
  bool Receive(CNetPacket& packet, int) override
  {
    auto* entity = new CEntityOrvaneTeamMember();
    // Receive starts after the message type, where ReadNetState begins too. An entity that could
    // not be read whole is deleted here and never becomes the last created part.
    if (!entity->ReadNetState(packet)) {
      delete entity;
      return false;
    }
    SetLastCreatedPart(entity);
    return true;
  }
};

// Looked up anew on each call, since the live game can change or be absent; callers check for
// null.
COrvaneSaveData* FindLiveState()
{
  CLayerGame* game = GetLayerGame();
  return GameStateOf(game);
}
} // namespace

IMPLEMENT_PERSISTENT(CEntityOrvaneTeamMember, 2.0f, CEntityOverlayWalking)

void CEntityOrvaneTeamMember::DeclareProperties(CPropertyBuilder<CEntityOrvaneTeamMember>& p)
{
  p.Unsigned("Team Member Info", &CEntityOrvaneTeamMember::m_teamMemberIndex, 0);
  p.Unsigned("Team Member Move State", &CEntityOrvaneTeamMember::m_moveState, 1);
  p.AddDescriptor(new CIndexEnumProperty("Replacement Model",
                                         CFieldAccess::Of(&CEntityOrvaneTeamMember::m_replacementModel), 4,
                                         &GetModelTableList, 1, false));
  p.AddDescriptor(new CIndexEnumProperty("Old Model", CFieldAccess::Of(&CEntityOrvaneTeamMember::m_oldModel), 4,
                                         &GetModelTableList, 1, false));
  p.CharString("Debug/Group Name", &CEntityOrvaneTeamMember::m_groupName, nullptr, 3);
}

CEntityOrvaneTeamMember::CEntityOrvaneTeamMember() = default;

void CEntityOrvaneTeamMember::AfterLoad()
{
  // The base class loads first, because the walking mode it leaves decides the move state below.
  // That replaces the state read as a property: a member saved in state 3 comes back as 2, as the
  // remembered state is not among the properties.
  CEntityOverlayWalking::AfterLoad();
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
  if (auto* game = dynamic_cast<COrvane*>(GetLayerGame())) {
    game->GetRoles().GetSquad().PreloadClientMemberData(GetTeamMemberIndex());
  }
  const CTeamMemberInfo* data = GetTeamMemberData();
  if (const COrvaneFrame* portrait = data != nullptr ? data->GetPortraitFrame() : nullptr) {
    SetOverlayModel(portrait->GetHeadModel());
  }
  if (GetModelIndex() != 0) {
    // The result is dropped: the call is made only so that the body model is loaded now.
    GetModelTable().GetModel(GetModelIndex());
  }
}

void CEntityOrvaneTeamMember::Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip,
                                   int flags, int* extra)
{
  if (m_replacementModel != 0) {
    CEntityBase::Draw(groundList, sortedList, clip, flags, extra);
  } else {
    CEntityOverlayWalking::Draw(groundList, sortedList, clip, flags, extra);
  }
}

// --- Move state ---

void CEntityOrvaneTeamMember::SetMoveState(int state)
{
  // The state must be remembered before the next line overwrites it. Any state but 3 forgets it: a
  // walking member set to 3 remembers 1, and setting 1 again later puts -1 back.
  m_rememberedMoveState = state == kMoveRunAndBack ? static_cast<int>(m_moveState) : -1;
  m_moveState = static_cast<std::uint32_t>(state);
  // Reset for every state, so that a faster run does not carry over into walking or crouching.
  SetPlayRatio(1.0f);
  if (state == kMoveCrouch) {
    SetMovementSpeed(MovementCrouch);
  } else if (state == kMoveRun || state == kMoveRunAndBack) {
    const int speed = GetAttributeList()->Find("Speed");
    float factor = 1.0f;
    // Without the attribute or a roster record the ratio stays at 1.0 and the bonus is not added
    // either. With a factor of 0.8 the run plays at 1.3.
    if (speed >= 0 && GetAttributeFactor(speed, 0.0f, false, factor)) {
      SetPlayRatio(factor + kRunSpeedBonus);
    }
    SetMovementSpeed(MovementRun);
  } else {
    SetMovementSpeed(MovementWalk);
  }
}

bool CEntityOrvaneTeamMember::HandleMessage(CAIMessage& message)
{
  if (message.GetType() != CProcessDoneMessage::TypeId()) {
    return CLayerPart::HandleMessage(message);
  }
  // SetMoveState clears the remembered state as it restores it, so a second finished process
  // changes nothing. The display is refreshed only after a real change of state.
  if (m_rememberedMoveState != -1) {
    SetMoveState(m_rememberedMoveState);
    if (COrvaneSaveData* state = FindLiveState(); state != nullptr && state->GetPlayerReports() != nullptr) {
      state->GetPlayerReports()->RefreshMoveStateDisplay(-1);
    }
  }
  return true;
}

// --- Roster record ---

CTeamMemberInfo* CEntityOrvaneTeamMember::GetTeamMemberData() const
{
  const COrvaneSaveData* saveData = FindLiveState();
  return saveData != nullptr ? saveData->GetTeam().GetRosterMember(GetTeamMemberIndex()) : nullptr;
}

// On false the caller's factor is left untouched.
bool CEntityOrvaneTeamMember::GetAttributeFactor(int attribute, float base, bool inverted, float& factor) const
{
  const CTeamMemberInfo* data = GetTeamMemberData();
  if (data == nullptr) {
    return false;
  }
  factor = data->GetAttributeFactor(attribute, base, inverted);
  return true;
}

// --- Damage and repair ---

float CEntityOrvaneTeamMember::GetStaminaDivisor() const
{
  // Find gives the attribute's index, negative when the game does not define it; the loop then
  // looks for the member's own entry of that kind.
  const int stamina = GetAttributeList()->Find("Stamina");
  const CTeamMemberInfo* data = GetTeamMemberData();
  if (stamina < 0 || data == nullptr) {
    return kFreshStaminaDivisor;
  }
  for (std::uint32_t i = 0; i < data->GetAttributeCount(); ++i) {
    const CTeamMemberAttribute* attribute = data->GetAttribute(i);
    if (attribute != nullptr && attribute->GetKind() == stamina) {
      // A maximum of 0 would divide by zero: such a member counts as fresh.
      if (!(attribute->GetMaximum() > 0.0f)) {
        return kFreshStaminaDivisor;
      }
      // A value of 50 out of 100 gives 0.5 x 1.5 + 0.5 = 1.25. The added 0.5 keeps the divisor off
      // zero when the value is 0; damage and repair are then doubled.
      return attribute->GetValue() / attribute->GetMaximum() * 1.5f + 0.5f;
    }
  }
  return kFreshStaminaDivisor;
}

float CEntityOrvaneTeamMember::ScaleDamageForDifficulty(float amount, int difficulty)
{
  if (difficulty == 1) {
    return amount * 0.55f;
  }
  // Takes in 2 and also 0 or less, which leave the amount as it is.
  if (difficulty <= 2) {
    return amount;
  }
  // For an amount of 10, difficulty 3 gives 13.3 and 4 gives 16.6; from 6 on the addition is
  // capped and the result stays at 20.
  return amount + std::min(amount, static_cast<float>(difficulty - 2) * 0.33f * amount);
}

void CEntityOrvaneTeamMember::TakeDamage(float amount, int damageType, CLayerPart* source)
{
  CLayerGame* game = GetLayerGame();
  // Without a game the difficulty counts as 2, which does not change the amount.
  const int difficulty = game != nullptr ? game->GetDifficulty() : 2;
  // A hit of 10 at difficulty 3 on a fresh member becomes 13.3 / 2 = 6.65.
  const float damage = ScaleDamageForDifficulty(amount, difficulty) / GetStaminaDivisor();
  CEntityOverlayWalking::TakeDamage(damage, damageType, source);
  // Only real damage is reported to the pause role; the team bars and the alert below follow a hit
  // of zero too.
  if (damage > 0.0f) {
    if (auto* orvane = dynamic_cast<COrvane*>(game)) {
      orvane->GetRoles().GetPause().OnTeamMemberHit(this);
    }
  }
  SendHealthToTeamBars(true);
  if (COrvaneSaveData* state = FindLiveState()) {
    state->GetAlertsAndVision().SetCurrentAlert(this, -1);
  }
}

void CEntityOrvaneTeamMember::Repair(float amount)
{
  // The same divisor as for damage: a repair of 10 gives a fresh member 5 and an exhausted one 20.
  CEntityOverlayWalking::Repair(amount / GetStaminaDivisor());
  SendHealthToTeamBars(false);
}

// Sends the health fraction as it is at the call, so it must run after the base class has changed
// the hit points.
void CEntityOrvaneTeamMember::SendHealthToTeamBars(bool show)
{
  COrvaneSaveData* state = FindLiveState();
  if (state != nullptr && state->GetPlayerReports() != nullptr) {
    state->GetPlayerReports()->SendMemberDamage(GetTeamMemberIndex(), GetHealthFraction(), show, -1);
  }
}

void CEntityOrvaneTeamMember::UpdateInventory(float step)
{
  auto* game = dynamic_cast<COrvane*>(GetLayerGame());
  // A game that is not a COrvane has no such lock and goes on to the next check.
  if (game != nullptr && game->GetRoles().GetPause().AreControlsLocked()) {
    return;
  }
  const COrvaneSaveData* state = FindLiveState();
  if (state != nullptr && state->GetMissionProgress().GetGameScript() != nullptr) {
    return;
  }
  CEntityOverlayWalking::UpdateInventory(step);
}

// --- Inventory ---

void CEntityOrvaneTeamMember::BuildInventory()
{
  CInventory& inventory = *GetInventory();
  inventory.Clear();
  const CTeamMemberInfo* data = GetTeamMemberData();
  for (std::uint32_t i = 0; data != nullptr && i < data->GetInventoryItemCount(); ++i) {
    const COrvaneInventoryItemHolder* holder = data->GetInventoryItem(i);
    // A missing holder becomes index -1 and so a null definition, which is skipped below; from
    // there on the holder is known to exist.
    const int index = holder != nullptr ? holder->GetInventoryDefinition() : -1;
    const auto* definition =
        index >= 0 && index < GetInventoryDefinitionTable().GetEntryCount()
            ? dynamic_cast<CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(index))
            : nullptr;
    if (definition == nullptr) {
      continue;
    }
    CInventoryItem* item = nullptr;
    if (const CInventoryItem* prototype = definition->GetDefaultInventoryItem()) {
      item = static_cast<CInventoryItem*>(prototype->Clone());
    } else {
      // A count of -1 marks an item without a quantity, which gets the plain class; any other
      // count needs the counted one.
      item = holder->GetCount() == -1 ? static_cast<CInventoryItem*>(new COrvaneInventoryItem)
                                      : static_cast<CInventoryItem*>(new COrvaneCountInventoryItem);
      item->ResetProperties();
    }
    // Set on clones as well, so the roster's quantity replaces the one the default item brought
    // along.
    item->SetQuantity(holder->GetCount());
    item->SetDefinitionIndex(index);
    // An item the inventory refuses still belongs to this method and must be deleted here.
    if (!inventory.AddItem(item)) {
      delete item;
    }
  }
  inventory.SetCurrentIndex(-1);
}

// --- Replacement model ---

void CEntityOrvaneTeamMember::SwitchToModel(int model)
{
  const char* current = GetCurrentSequenceName();
  // Copied before the model changes, as the returned pointer may not outlive the current model.
  const std::string sequence = current != nullptr ? current : "";
  SetModel(model);
  if (!sequence.empty()) {
    SetSequence(sequence.c_str());
  }
}

void CEntityOrvaneTeamMember::SetReplacementModel(int model)
{
  const float facing = GetFacing();
  // The member's own model goes back first, so m_oldModel never holds an earlier replacement. With
  // own model 5 shown as 9, a change to 12 returns to 5, remembers 5 and then shows 12; a change
  // to 0 stops at 5.
  if (m_oldModel != 0) {
    SwitchToModel(m_oldModel);
    m_oldModel = 0;
  }
  m_replacementModel = model;
  if (model != 0) {
    m_oldModel = GetModelIndex();
    SwitchToModel(model);
  }
  SetFacingAngle(facing);
}

// --- Network ---

CNetMessage& CEntityOrvaneTeamMember::GetCreateMessage()
{
  // One shared object, so the message registered is the same one whose type WriteNetState writes.
  static CTeamMemberCreateMessage message;
  return message;
}

void CEntityOrvaneTeamMember::RegisterNetMessages(CNetPacket& packet)
{
  packet.RegisterMessage(&GetCreateMessage());
}

bool CEntityOrvaneTeamMember::WriteNetState(CNetPacket& packet, bool withType)
{
  if (withType) {
    packet.WriteMessageType(&GetCreateMessage());
  }
  // The model goes ahead of the base state and ReadNetState must keep that order. The base is told
  // not to write a type, so the packet holds only this class's.
  packet.WriteInt(static_cast<std::uint32_t>(m_replacementModel));
  return CEntityOverlayWalking::WriteNetState(packet, false);
}

bool CEntityOrvaneTeamMember::ReadNetState(CNetPacket& packet)
{
  std::uint32_t replacement = 0;
  if (!packet.ReadInt(replacement)) {
    return false;
  }
  m_replacementModel = static_cast<std::int32_t>(replacement);
  return CEntityOverlayWalking::ReadNetState(packet);
}
