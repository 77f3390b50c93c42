/*
 * Runs one weapon order as a state machine that Update advances by at most one handler per call.
 * Begin picks the current item and starts the turn; then come waiting for the weapon, the
 * discharge, the fire delay and, if the weapon asks for it, the recovery. The finished state
 * either calls Begin again for another shot or ends the order and rests in the done state. Aim and
 * weapon reference are renewed ahead of the handlers, which share the facing, play and wait
 * behaviours. Losing the target, through a notice, a blocked muzzle or a stray hit, is what stops
 * repeated fire.
 */
#include "ai/combat/ShootWeaponAI.h"

#include "ai/actions/SendAIDoneMessage.h"
#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/EntityBehaviorWait.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityDestructable.h"
#include "entities/actions/PositionedAction.h"
#include "entities/actions/UseWeaponAction.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"
#include "graphics/RotationSequence.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/Action.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/CanInterruptMessage.h"
#include "kernel/messages/HitTargetMessage.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;
// Aiming at a point on the map seen at an angle counts vertical differences
// this many times.
constexpr float kVerticalFactor = 1.4029851f;
// The aim follows a moving target this often, not at every update.
constexpr float kAimInterval = 0.2f;
// The muzzle trace runs at the height of a standing character.
constexpr int kMuzzleHeightClass = 2;

// Corrects by one turn at most, so the angle must lie less than a turn outside the range. The
// second test also sees the result of the first: a tiny negative angle can round up to exactly a
// full turn and then becomes 0.
float WrapIntoFullTurn(float angle)
{
  if (angle < 0.0f) {
    angle += kTwoPi;
  }
  if (angle >= kTwoPi) {
    angle -= kTwoPi;
  }
  return angle;
}

// The owner's current inventory item, or none.
CInventoryItem* CurrentItem(CEntityCharacter* character)
{
  CInventory& inventory = character->GetInventoryObject();
  return inventory.GetItem(inventory.GetCurrentIndex());
}

// Plays the current sequence on at its own frame rate with its triggers,
// wrapping at the end as a looped sequence does.
void AdvanceFrame(CEntityAnimated* entity, float step)
{
  CRotationSequence* sequence = entity->GetCurrentSequence();
  if (sequence == nullptr) {
    return;
  }
  const float from = entity->GetCurrentFrame();
  const float to = from + step * sequence->GetFramesPerSecond();
  const auto frames = static_cast<float>(sequence->GetFramesPerRotation());
  // With 10 frames, going from 9.5 by one frame gives 10.5, which wraps to 0.5.
  float wrapped = to >= frames ? to - frames : to;
  // A step longer than a whole rotation, or a sequence without frames, is still out of range after
  // one subtraction and starts again at 0. The negated test also catches a value that is not a
  // number.
  if (!(wrapped >= 0.0f && wrapped < frames)) {
    wrapped = 0.0f;
  }
  entity->SetCurrentFrame(wrapped);
  // The triggers get the unwrapped end, 10.5 in the example, so the range still runs forward
  // across the wrap.
  sequence->FireTriggersForward(from, to, entity);
}
} // namespace

IMPLEMENT_PERSISTENT(CShootWeaponAI, 3.0f, CLayerPartAI)

void CShootWeaponAI::DeclareProperties(CPropertyBuilder<CShootWeaponAI>& p)
{
  using C = CShootWeaponAI;
  // The finished state is the default because it is the one in which Begin sets up a new order.
  p.Unsigned("Debug/State", &C::m_state, StateFinished);
  p.Object("Done action", &C::m_doneAction, CAction::GetStaticClassInfo(), CSendAIDoneMessage::GetStaticClassInfo());
  p.Float("Play Ratio", &C::m_playRatio, 0.0f, 0);
  p.Float("Fire Delay", &C::m_fireDelay, 0.0f, 0);
  p.String("Turning/Turn Sequence Name", &C::m_turnSequenceName, "Idle");
  p.Embedded("Facing Angle/Facing Angle", &C::m_facing, 0);
  p.Embedded("Idle Behavior", &C::m_idle, 0);
  p.Object("Debug/Play Sequence", &C::m_playSequence, CEntityBehaviorPlaySequenceOnce::GetStaticClassInfo(), nullptr,
           0);
  p.Object("Debug/Wait Behavior", &C::m_waitBehavior, CEntityBehaviorWait::GetStaticClassInfo(), nullptr, 0);
  p.Int("Weapon Index", &C::m_weaponIndex, -1, 0);
  p.Byte("Should Recover", &C::m_shouldRecover, 0, 0);
  p.String("Shoot Sequence Name", &C::m_shootSequenceName, "", 0);
  p.WeakRef("Target", &C::m_target, CLayerPart::GetStaticClassInfo(), 0);
  p.WeakRef("Weapon", &C::m_weapon, COrvaneWeaponInventoryItem::GetStaticClassInfo(), 0);
  p.Byte("Fire Until Dead", &C::m_fireUntilDead, 0);
}

// Defaulted here, where the action and behaviour classes are complete; the header only declares
// their names.
CShootWeaponAI::CShootWeaponAI() = default;
CShootWeaponAI::~CShootWeaponAI() = default;

void CShootWeaponAI::SetDoneAction(CAction* action)
{
  m_doneAction.Reset(action);
}

CAction* CShootWeaponAI::GetDoneAction() const
{
  return m_doneAction.Get();
}

COrvaneWeaponInventoryItem* CShootWeaponAI::GetWeapon() const
{
  // The reference is held as a plain persistent object, so the cast gives the weapon type back, or
  // null when the reference is empty.
  return dynamic_cast<COrvaneWeaponInventoryItem*>(m_weapon.GetObject());
}

CEntityBehaviorPlaySequenceOnce* CShootWeaponAI::GetPlaySequence() const
{
  return m_playSequence.Get();
}

CEntityBehaviorWait* CShootWeaponAI::GetWaitBehavior() const
{
  return m_waitBehavior.Get();
}

void CShootWeaponAI::Notify(CPersistentObject* sender, const char* text)
{
  if (sender != nullptr && text != nullptr) {
    // Target and weapon follow the same rule. An object that died still exists, so Clear can leave
    // its listener list; one being deleted is dropped through the notice instead.
    for (CWeakRefBase* reference : {static_cast<CWeakRefBase*>(&m_target), static_cast<CWeakRefBase*>(&m_weapon)}) {
      if (reference->GetObject() != sender) {
        continue;
      }
      if (CompareNoCase(text, "Died") == 0) {
        reference->Clear();
      } else if (CompareNoCase(text, "Delete") == 0) {
        reference->DropOnNotice(sender, text);
      }
    }
  }
  // The same part may also be the trigger or the instigator, which the base
  // forgets on its own notices.
  CLayerPartAI::Notify(sender, text);
}

void CShootWeaponAI::FindWeapon(CLayerPart* owner)
{
  auto* character = dynamic_cast<CEntityCharacter*>(owner);
  COrvaneWeaponInventoryItem* weapon = nullptr;
  // With no index, an owner that is not a character, or an item of another kind, the result is
  // null, and a reference held until then is emptied below.
  if (m_weaponIndex != -1 && character != nullptr) {
    weapon =
        dynamic_cast<COrvaneWeaponInventoryItem*>(character->GetInventoryObject().FindItemByDefinition(m_weaponIndex));
  }
  // Asked at every update: the listener list is left and joined only when
  // the item changes.
  if (weapon != m_weapon.GetObject()) {
    m_weapon.Set(weapon);
  }
}

void CShootWeaponAI::UpdateAim(CLayerPart* owner)
{
  // Update counts the timer down and Begin sets it to 0, so a new order aims at once instead of
  // waiting out the interval of the last one.
  if (m_aimTimer > 0.0f) {
    return;
  }
  SFloatPair aim{0.0f, 0.0f};
  // The target goes before the targeting point, and its root is used, so a target that is part of
  // a larger whole is aimed at by the centre of that whole. The height offset applies to the
  // targeting point only.
  if (CLayerPart* target = m_target.Get()) {
    target->GetRoot()->GetCenter(aim);
  } else if (const SFloatPair* point = owner->GetTargetingPoint()) {
    aim = *point;
    aim.y += m_aimHeightOffset;
  }
  SFloatPair muzzle{0.0f, 0.0f};
  const bool hasMuzzle = owner->GetDischargeOffset(muzzle);
  // The bearing starts from the discharge offset when the owner has one. It is wrapped before it
  // reaches the facing behaviour, which thus gets an angle within one turn.
  const float bearing = owner->GetBearingTo(aim, hasMuzzle ? &muzzle : nullptr, 1.0f / kVerticalFactor);
  m_facing.SetAngleToTurnTo(WrapIntoFullTurn(bearing));
  m_aimTimer = kAimInterval;
}

void CShootWeaponAI::AimAtDischargePoint(CLayerPart* owner)
{
  auto* character = dynamic_cast<CEntityCharacter*>(owner);
  CModel* model = character != nullptr ? character->GetModel() : nullptr;
  if (model == nullptr) {
    return;
  }
  // The shoot sequence name must be set before this runs. If the sequence or its positioned
  // trigger is not found, the offset stays at the 0 that Begin gave it.
  const int index = model->FindSequence(m_shootSequenceName.GetText());
  CRotationSequence* sequence = index >= 0 ? model->GetSequence(static_cast<std::uint32_t>(index)) : nullptr;
  const auto* positioned =
      sequence != nullptr
          ? dynamic_cast<const CPositionedAction*>(sequence->FindTrigger(CPositionedAction::GetStaticClassInfo()))
          : nullptr;
  if (positioned == nullptr) {
    return;
  }
  m_aimHeightOffset = positioned->GetHeight();
  character->SetLastDischarge(SFloatPair{positioned->GetForwardPosition(), positioned->GetLateralPosition()},
                              m_shootSequenceName.GetText());
}

bool CShootWeaponAI::Begin(CLayerPart* owner)
{
  auto* character = dynamic_cast<CEntityCharacter*>(owner);
  if (character == nullptr) {
    return false;
  }
  // These three are renewed in whatever state Begin is called, so a repeated shot takes the
  // character's current target afresh and no height offset is left from an earlier aim.
  m_aimTimer = 0.0f;
  m_target.Set(character->GetCurrentTarget());
  m_aimHeightOffset = 0.0f;
  // Only a finished order is set up anew. In another state, such as one read from a saved game,
  // the weapon, delay and sequence name are kept and the order goes on from there.
  if (m_state == StateFinished) {
    CInventoryItem* item = CurrentItem(character);
    if (item == nullptr) {
      // The state stays finished here. Begin still returns true, and the next Update ends the
      // order if there is still no item.
      m_weapon.Clear();
    } else {
      character->SetSequence(m_turnSequenceName.GetText());
      character->SetCurrentFrame(0.0f);
      m_state = StateTurning;
      // The index comes first, because FindWeapon searches the inventory by it and GetWeapon then
      // reads what was found.
      m_weaponIndex = item->GetDefinitionIndex();
      FindWeapon(character);
      if (COrvaneWeaponInventoryItem* weapon = GetWeapon()) {
        character->SetLastDischargeDefinitionIndex(m_weaponIndex);
        weapon->SetCurrentlyUsing(true);
        const char* sequence = weapon->GetDischargeSequence(character);
        m_shootSequenceName = sequence != nullptr ? sequence : "";
        m_fireDelay = weapon->GetShotDuration();
        m_shouldRecover = weapon->GetRecoverFlag() ? 1 : 0;
        // Has to come after the sequence name is stored and before UpdateAim below, which adds the
        // height offset found here.
        if (m_target.Get() == nullptr) {
          AimAtDischargePoint(character);
        }
      }
    }
  }
  UpdateAim(character);
  m_idle.Begin(character);
  return true;
}

void CShootWeaponAI::SendAIDone(CLayerPart* owner)
{
  CAIMessage done(CLayerPart::GetAIDoneType());
  owner->HandleMessage(done);
}

void CShootWeaponAI::Update(CLayerPart* owner, float step)
{
  auto* character = dynamic_cast<CEntityCharacter*>(owner);
  if (character == nullptr) {
    return;
  }
  m_aimTimer -= step;
  CInventoryItem* item = CurrentItem(character);
  // The member put the weapon away or took another: the order is over. Once
  // over it is not reported again: the owner's next order must not take a
  // second "AI Done" as its own end.
  if (m_state != StateDone && (item == nullptr || item->GetDefinitionIndex() != m_weaponIndex)) {
    SendAIDone(character);
    m_state = StateDone;
  }
  UpdateAim(character);
  FindWeapon(character);
  // A handler that changes the state does not run the next one; that waits for the following
  // update. The done state has no handler and falls to the default.
  switch (m_state) {
  case StateFinished:
    UpdateFinished(character);
    break;
  case StateTurning:
    UpdateTurning(character, step);
    break;
  case StateWaitingForWeapon:
    UpdateWaitingForWeapon(character, step);
    break;
  case StateDischarging:
    UpdateDischarging(character, step);
    break;
  case StateFireDelay:
    UpdateFireDelay(character, step);
    break;
  case StateRecovering:
    UpdateRecovering(character, step);
    break;
  default:
    break;
  }
}

bool CShootWeaponAI::WantsAnotherShot() const
{
  if (m_fireUntilDead == 0) {
    return false;
  }
  CLayerPart* target = m_target.Get();
  if (target == nullptr || (target->GetFlags() & LayerPartHasHitPoints) == 0) {
    return false;
  }
  auto* destructable = dynamic_cast<CEntityDestructable*>(target);
  // Written as a negated comparison so that hit points that are not a number also count as no
  // longer living.
  if (destructable == nullptr || !(destructable->GetHitPoints() > 0.0f)) {
    return false;
  }
  // A target that still has hit points but is already playing its "Dead" sequence is not fired at
  // again.
  const char* sequence = destructable->GetCurrentSequenceName();
  if (sequence != nullptr && CompareNoCase(sequence, "Dead") == 0) {
    return false;
  }
  const COrvaneWeaponInventoryItem* weapon = GetWeapon();
  return weapon == nullptr || weapon->GetWeaponSetting() == 1;
}

void CShootWeaponAI::UpdateFinished(CLayerPart* owner)
{
  COrvaneWeaponInventoryItem* weapon = GetWeapon();
  if (weapon != nullptr) {
    weapon->SetCurrentlyUsing(false);
  }
  if (WantsAnotherShot()) {
    // While the weapon is not ready the state stays finished and the question is put again at the
    // next update. Once it is ready, Begin finds the finished state and sets up the whole shot
    // anew.
    if (weapon == nullptr || weapon->IsReady(owner)) {
      Begin(owner);
    }
    return;
  }
  m_weapon.Clear();
  // The message is sent directly only when the action did not run; the default action is itself
  // the one that sends it. The done state afterwards keeps the end from being reported again.
  if (!RunOwnAction(owner, m_doneAction)) {
    SendAIDone(owner);
  }
  m_state = StateDone;
}

bool CShootWeaponAI::IsMuzzleBlocked(CLayerPart* owner) const
{
  CLayer* layer = owner->GetLayer();
  if (layer == nullptr) {
    return false;
  }
  SFloatPair from;
  owner->GetCenter(from);
  SFloatPair offset{0.0f, 0.0f};
  owner->GetDischargeOffset(offset);
  // A centre of (100, 50) with an offset of (12, -4) is traced to (112, 46). Without a discharge
  // offset the start value of 0 leaves both ends at the centre.
  const SFloatPair to{from.x + offset.x, from.y + offset.y};
  const CGameContext* game = layer->GetGameContext();
  const std::uint32_t characters = game != nullptr ? game->GetPlayerCategoryMask() | game->GetEnemyCategoryMask() : 0u;
  CSegment2D line(from, to, kMuzzleHeightClass, false);
  return layer->GetRecord().TraceLine(from, line, nullptr, nullptr, 0, characters, owner, nullptr);
}

void CShootWeaponAI::UpdateTurning(CEntityAnimated* owner, float step)
{
  // True means the turn is still going on, and the turn sequence is played on meanwhile.
  if (m_facing.Update(step, owner)) {
    AdvanceFrame(owner, step);
    return;
  }
  if (IsMuzzleBlocked(owner)) {
    // The weapon is inside an obstacle: no shot at this target.
    m_target.Clear();
    // With the target cleared, WantsAnotherShot answers no, so UpdateFinished ends the order
    // instead of turning to the same obstacle again.
    m_state = StateFinished;
    return;
  }
  m_state = StateWaitingForWeapon;
  m_idle.Begin(owner);
}

void CShootWeaponAI::UpdateWaitingForWeapon(CEntityAnimated* owner, float step)
{
  COrvaneWeaponInventoryItem* weapon = GetWeapon();
  if (weapon != nullptr) {
    weapon->SetCurrentlyUsing(false);
  }
  // The idle behaviour, begun when the turn ended, fills the time until the weapon is ready.
  if (weapon == nullptr || !weapon->IsReady(owner)) {
    m_idle.Update(step, owner);
    return;
  }
  CModel* model = owner->GetModel();
  const char* sequence = m_shootSequenceName.GetText();
  if (model != nullptr && model->FindSequence(sequence) >= 0) {
    // The sequence's animation trigger fires the shot.
    StartPlaySequence(owner, 1.0f, sequence, -1.0f);
  } else {
    // A model without the sequence has no trigger to fire the shot, so the weapon is used
    // directly. Nothing is playing then, and UpdateDischarging goes straight on to the finished
    // state.
    CUseWeaponAction use;
    use.ResetProperties();
    CAction::RunForObject(&use, owner->GetLayer(), GetTriggerOr(owner), this, GetInstigatorOr(owner), this);
    RunOwnAction(owner, m_doneAction);
  }
  m_state = StateDischarging;
}

void CShootWeaponAI::UpdateDischarging(CEntityAnimated* owner, float step)
{
  CEntityBehaviorPlaySequenceOnce* playing = m_playSequence.Get();
  // Also reached when no play behaviour could be created. Fire delay and recovery are both
  // skipped.
  if (playing == nullptr) {
    m_state = StateFinished;
    return;
  }
  // False means the sequence has ended. The wait is created only now, so the shot duration counts
  // from the end of the sequence, not from its start.
  if (!playing->Update(step, owner)) {
    EndPlaySequence(owner);
    m_waitBehavior.Reset(static_cast<CEntityBehaviorWait*>(CreateWaitBehavior(m_fireDelay)));
    m_state = StateFireDelay;
  }
  // Keeps turning during the discharge, so the owner follows a target that moves while the
  // sequence plays.
  m_facing.Update(step, owner);
}

void CShootWeaponAI::UpdateFireDelay(CEntityAnimated* owner, float step)
{
  // True from the wait means time is left. With no wait behaviour the delay counts as over and the
  // next state is chosen at once.
  if (CEntityBehaviorWait* wait = m_waitBehavior.Get()) {
    if (wait->Update(step, owner)) {
      return;
    }
    wait->End(owner);
    m_waitBehavior.Reset(nullptr);
  }
  if (m_shouldRecover != 0) {
    // The negative speed plays the shoot sequence backwards, which lowers the weapon again, and
    // "Idle" at frame 0 is named as what follows it.
    StartPlaySequence(owner, -1.0f, "Idle", 0.0f);
    m_state = StateRecovering;
  } else {
    m_state = StateFinished;
  }
}

void CShootWeaponAI::UpdateRecovering(CEntityAnimated* owner, float step)
{
  CEntityBehaviorPlaySequenceOnce* playing = m_playSequence.Get();
  // A missing play behaviour counts as a finished recovery, so the order cannot get stuck here.
  if (playing != nullptr && playing->Update(step, owner)) {
    return;
  }
  EndPlaySequence(owner);
  m_state = StateFinished;
}

void CShootWeaponAI::StartPlaySequence(CEntityAnimated* owner, float speed, const char* doneSequence, float doneFrame)
{
  // An earlier sequence is ended on the owner before its behaviour is replaced. If none can be
  // created, the pointer stays null, which the discharging and recovering handlers take as the
  // end.
  EndPlaySequence(owner);
  CEntityBehavior* play =
      CreatePlaySequenceOnceBehavior(owner, m_shootSequenceName.GetText(), speed, doneSequence, doneFrame);
  m_playSequence.Reset(static_cast<CEntityBehaviorPlaySequenceOnce*>(play));
  if (play != nullptr) {
    play->Begin(owner);
  }
}

void CShootWeaponAI::EndPlaySequence(CEntityAnimated* owner)
{
  if (CEntityBehaviorPlaySequenceOnce* playing = m_playSequence.Get()) {
    // End needs the behaviour alive, so it comes before the Reset that gives it up. Calling this
    // with nothing playing does nothing.
    playing->End(owner);
    m_playSequence.Reset(nullptr);
  }
}

bool CShootWeaponAI::HandleMessage(CLayerPart*, CAIMessage& message)
{
  // The question counts as handled in each state, but only the discharge and the fire delay set an
  // answer; otherwise the one already in the message stands.
  if (message.GetType() == CCanInterruptMessage::TypeId()) {
    // The shot under way must not be cut short.
    if (m_state == StateDischarging || m_state == StateFireDelay) {
      static_cast<CCanInterruptMessage&>(message).SetAnswer(false);
    }
    return true;
  }
  if (message.GetType() == CHitTargetMessage::GetTypeId()) {
    CLayerPart* target = m_target.Get();
    // The shot struck something other than the target. Forgetting the target stops repeated fire,
    // and the aim falls back on the targeting point. A hit on the target itself is left unhandled.
    if (target != nullptr && static_cast<CHitTargetMessage&>(message).GetPartHit() != target) {
      m_target.Clear();
      return true;
    }
  }
  return false;
}

void CShootWeaponAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  const SFloatPair* point = owner != nullptr ? owner->GetTargetingPoint() : nullptr;
  if (point == nullptr || frame == nullptr) {
    return;
  }
  // Marks the targeting point with a cross of 6 units each way; the target's own centre is not
  // drawn.
  const CColor yellow(255, 255, 0, 255);
  frame->DrawLineAntialiased(point->x - 3.0f, point->y, point->x + 3.0f, point->y, &yellow);
  frame->DrawLineAntialiased(point->x, point->y - 3.0f, point->x, point->y + 3.0f, &yellow);
}
