/*
 * Lets a character take control of its current target. StartReuseDelay checks the target and calls
 * TakeOver, which attaches a control AI, puts a controller item in the target's inventory and
 * stops the holder's player AI from taking orders. Two weak links, m_controlAI and m_us, record a
 * running control. Switching off, the holder's death, the deletion of a linked object, a failed
 * check in Update and the destructor all lead to EndControl, which undoes the links and gives the
 * orders back.
 */
#include "missions/orvane/OrvanePsycheDisplacementInventoryItem.h"

#include "ai/control/PlayerAI.h"
#include "ai/control/PsycheControlAI.h"
#include "ai/flow/BehaviorAI.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityBehaviorIdle.h"
#include "entities/EntityCharacter.h"
#include "graphics/Model.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/GameContext.h"
#include "missions/OrvanePlayerReports.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/MissionGame.h"
#include "missions/orvane/OrvanePsycheControllerInventoryItem.h"
#include "scripting/LenientEnumProperty.h"
#include "sound/SoundBank.h"
#include "world/LayerGame.h"
#include "world/LayerGameMessages.h"

IMPLEMENT_PERSISTENT(COrvanePsycheDisplacementInventoryItem, 1.0f, COrvaneChargeInventoryItem)

namespace
{
// The idle order the controlled character starts with lasts this long.
constexpr float kTakenOverIdleSeconds = 1000.0f;
// Weak references the game sets and reads, neither shown nor edited.
constexpr std::uint32_t kLinkFlags = 3;
constexpr std::int32_t kNoVoiceOver = -1;

// A voice-over of the level sounds: the index the players' machines play
// from their own level bank. The bank has no "none" entry, so an unset
// sound is written as an empty name and held as -1.
CLenientEnumProperty* SoundChoice(const char* name, std::int32_t COrvanePsycheDisplacementInventoryItem::*field)
{
  return new CLenientEnumProperty(name, CFieldAccess::Of(field), &GetLevelSoundList, "", kNoVoiceOver);
}

CPlayerAI* PlayerAIOf(CLayerPart* part)
{
  return part != nullptr ? dynamic_cast<CPlayerAI*>(part->FindAI(CPlayerAI::GetStaticClassInfo(), false)) : nullptr;
}

// The player whose selection holds the character; -1 for any other part or
// a character nobody selected.
int SelectingPlayerOf(CLayerPart* holder)
{
  if (dynamic_cast<CEntityCharacter*>(holder) == nullptr) {
    return -1;
  }
  // No layer is passed, so the game is found through the character, or else is the one now
  // running.
  const COrvaneSaveData* state = FindMissionState(nullptr, holder);
  return state != nullptr ? state->GetSelections().FindSelectingPlayer(holder) : -1;
}

// The sound (kNoVoiceOver none) as a voice-over to the holder's player, or to every
// player when the holder belongs to none.
void SendVoiceOver(CLayerPart* holder, int sound)
{
  if (sound == kNoVoiceOver) {
    return;
  }
  CGameContext* game = FindMissionGame(nullptr, holder);
  if (game == nullptr) {
    return;
  }
  auto send = [&](int player) {
    // A player without a packet is skipped, and the others still get the sound.
    if (CNetPacket* packet = game->GetPacketToPlayer(player)) {
      CLayerGame::SendIntMessage(GetVoiceOverMessage(), *packet, sound);
    }
  };
  const int player = SelectingPlayerOf(holder);
  if (player >= 0) {
    send(player);
    return;
  }
  // Nobody has the holder selected, so the sound goes to each net player: a count of 3 sends to 0,
  // 1 and 2. Without a state the count is 0 and nothing is sent.
  const auto* state = GameStateOf(game);
  const int players = state != nullptr ? state->GetNetPlayerCount() : 0;
  for (int p = 0; p < players; ++p) {
    send(p);
  }
}

// The part must not be null here. Without a game the mask is 0, so no category counts as immune.
std::uint32_t ImmuneMask(const CLayerPart* part)
{
  const CGameContext* game = part->GetGameContext();
  return game != nullptr ? game->GetImmuneToPsycheDisplacementCategoryMask() : 0u;
}

std::uint32_t SelectableMask(const CLayerPart* part)
{
  const CGameContext* game = part->GetGameContext();
  return game != nullptr ? game->GetSelectableCategoryMask() : 0u;
}
} // namespace

void COrvanePsycheDisplacementInventoryItem::DeclareProperties(
    CPropertyBuilder<COrvanePsycheDisplacementInventoryItem>& p)
{
  using C = COrvanePsycheDisplacementInventoryItem;
  auto* controller = new CIndexEnumProperty("Controller Item", CFieldAccess::Of(&C::m_controllerItem), 4,
                                            &GetInventoryDefinitionList, 1, true);
  controller->SetDefaultMayBeMissing(true);
  p.AddDescriptor(controller);
  p.AddDescriptor(SoundChoice("Fail Sound", &C::m_failSound));
  p.AddDescriptor(SoundChoice("Break Vorth Sound", &C::m_breakVorthSound));
  p.WeakRef("Debug/Who We Are Controlling", &C::m_whoWeAreControlling, CEntityCharacter::GetStaticClassInfo(),
            kLinkFlags);
  p.WeakRef("Debug/Us", &C::m_us, CEntityCharacter::GetStaticClassInfo(), kLinkFlags);
  p.WeakRef("Debug/Control AI", &C::m_controlAI, CPsycheControlAI::GetStaticClassInfo(), kLinkFlags);
}

COrvanePsycheDisplacementInventoryItem::~COrvanePsycheDisplacementInventoryItem()
{
  // Either link means a control is still running. EndControl must run while the links exist, since
  // it finds the control AI and the holder through them.
  if (m_controlAI.GetObject() != nullptr || m_us.GetObject() != nullptr) {
    EndControl(GetUs());
  }
}

CPsycheControlAI* COrvanePsycheDisplacementInventoryItem::GetControlAI() const
{
  return m_controlAI.Get();
}

CLayerPart* COrvanePsycheDisplacementInventoryItem::GetUs() const
{
  return m_us.Get();
}

CEntityCharacter* COrvanePsycheDisplacementInventoryItem::GetControlledCharacter() const
{
  const CPsycheControlAI* control = m_controlAI.Get();
  // The character is read from the control AI, so it is null as soon as m_controlAI is cleared.
  return control != nullptr ? dynamic_cast<CEntityCharacter*>(control->GetAttachedTo()) : nullptr;
}

void COrvanePsycheDisplacementInventoryItem::Notify(CPersistentObject* sender, const char* text)
{
  if (sender == nullptr || text == nullptr) {
    COrvaneChargeInventoryItem::Notify(sender, text);
    return;
  }
  const bool fromUs = sender == m_us.GetObject();
  const bool fromControl = sender == m_controlAI.GetObject();
  // The dead holder still exists, so both links stay set and EndControl can work through them.
  if (fromUs && SameText(text, "Died")) {
    Deactivate(GetUs());
    return;
  }
  if ((fromUs || fromControl) && SameText(text, "Delete")) {
    // The sender is on its way out: forget it before ending the control, so
    // the end touches only what is still there.
    m_us.DropOnNotice(sender, text);
    m_controlAI.DropOnNotice(sender, text);
    // If the holder was the sender, GetUs now gives null: no selection is refreshed, and the break
    // sound is not aimed at a single player.
    Deactivate(GetUs());
    return;
  }
  if (m_whoWeAreControlling.DropOnNotice(sender, text)) {
    return;
  }
  COrvaneChargeInventoryItem::Notify(sender, text);
}

void COrvanePsycheDisplacementInventoryItem::Update(CLayerPart* owner, CInventory* inventory, float step)
{
  COrvaneChargeInventoryItem::Update(owner, inventory, step);
  CEntityCharacter* controlled = GetControlledCharacter();
  if (controlled == nullptr || !IsActive()) {
    return;
  }
  // Flags and AIs can change during a control, so this is tested on each update. Flags 0x5 with an
  // immune mask of 0x4 leave 0x4, which ends it.
  if ((controlled->GetFlags() & ImmuneMask(controlled)) != 0 || PlayerAIOf(owner) == nullptr) {
    Deactivate(owner);
  }
}

bool COrvanePsycheDisplacementInventoryItem::IsReady(CLayerPart* holder) const
{
  // A linked character blocks a new use even while the active flag is off.
  if (GetControlledCharacter() != nullptr || IsActive()) {
    return false;
  }
  return COrvaneChargeInventoryItem::IsReady(holder);
}

bool COrvanePsycheDisplacementInventoryItem::CanTakeOver(CLayerPart* holder) const
{
  if (dynamic_cast<CEntityCharacter*>(holder) == nullptr) {
    return false;
  }
  // The cast turns both no target and a target that is not a character into null.
  auto* target = dynamic_cast<CEntityCharacter*>(holder->GetCurrentTarget());
  if (target == nullptr || IsActive() || GetControlledCharacter() != nullptr) {
    return false;
  }
  // One shared bit is enough to refuse. With immune 0x4 and selectable 0x2, flags 0xA leave 0x2,
  // so the target is refused as already selectable.
  if ((target->GetFlags() & (ImmuneMask(target) | SelectableMask(target))) != 0) {
    return false;
  }
  return PlayerAIOf(target) == nullptr;
}

// Despite its name this carries out the whole use. A refused target returns before the delay
// starts, before the item turns on and before anything is attached.
void COrvanePsycheDisplacementInventoryItem::StartReuseDelay(CLayerPart* holder)
{
  if (!CanTakeOver(holder)) {
    SendVoiceOver(holder, m_failSound);
    return;
  }
  COrvaneInventoryItem::StartReuseDelay(holder);
  if (HasEnergyForUse()) {
    COrvaneChargeInventoryItem::Activate(holder);
  }
  TakeOver(holder, holder->GetCurrentTarget());
}

// Relies on CanTakeOver having passed: target is used without a null check, and an earlier control
// link would be overwritten.
void COrvanePsycheDisplacementInventoryItem::TakeOver(CLayerPart* holder, CLayerPart* target)
{
  auto* idle = new CBehaviorAI;
  idle->ResetProperties();
  idle->SetBehavior(CreateIdleBehavior(dynamic_cast<CEntityAnimated*>(target), kTakenOverIdleSeconds));

  auto* control = new CPsycheControlAI;
  control->ResetProperties();
  m_controlAI.Set(control);
  // The idle order is what the control AI holds when it is attached, so the target starts out
  // idling.
  control->SetCurrentAI(idle);
  control->Attach(target, holder);

  // The bits are added to the existing flags: 0x10 with a mask of 0x2 becomes 0x12. While they
  // stay set, CanTakeOver refuses this character as a target.
  target->SetFlags(target->GetFlags() | SelectableMask(target));

  auto* controller = new COrvanePsycheControllerInventoryItem;
  controller->ResetProperties();
  controller->SetDefinitionIndex(m_controllerItem);
  // The link must be set before Activate below, which the controller passes on to this item.
  // Without it the call would do nothing.
  controller->SetItem(this);
  CInventory* inventory = target->GetInventory();
  if (inventory != nullptr && inventory->AddItem(controller)) {
    controller->Activate(target);
  } else {
    // A refused controller belongs to no inventory, so it is deleted here. The control itself goes
    // on without it.
    delete controller;
  }

  // EndControl reads this link to find whose orders to turn back on.
  m_us.Set(holder);
  if (CPlayerAI* player = PlayerAIOf(holder)) {
    player->SetAcceptOrders(holder, false, true);
  }
}

void COrvanePsycheDisplacementInventoryItem::Deactivate(CLayerPart* holder)
{
  // Switched off without a control (its on/off button): only off.
  if (m_controlAI.GetObject() == nullptr && m_us.GetObject() == nullptr) {
    SetActiveFlag(false);
    return;
  }
  EndControl(holder);
}

void COrvanePsycheDisplacementInventoryItem::EndControl(CLayerPart* holder)
{
  SetActiveFlag(false);
  if (CPsycheControlAI* control = m_controlAI.Get()) {
    // Release comes before Clear because GetControlledCharacter reads the character through
    // m_controlAI.
    control->Release(GetControlledCharacter(), true);
    m_controlAI.Clear();
  }
  // The link is cleared only after the orders are back on, and a second call then finds nothing
  // left to restore.
  if (CLayerPart* us = GetUs()) {
    if (CPlayerAI* player = PlayerAIOf(us)) {
      player->SetAcceptOrders(us, true, true);
    }
    m_us.Clear();
  }
  // The holder may be the owner or the controlled character, whose controller item passes itself
  // on as holder. The refresh goes to the player who has that one selected.
  const int player = SelectingPlayerOf(holder);
  if (player >= 0) {
    COrvaneSaveData* state = FindMissionState(nullptr, holder);
    if (IOrvanePlayerReports* reports = state != nullptr ? state->GetPlayerReports() : nullptr) {
      reports->RefreshSelection(player);
    }
  }
  SendVoiceOver(holder, m_breakVorthSound);
}
