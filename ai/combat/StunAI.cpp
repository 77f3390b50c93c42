/*
 * Runs a stun as a state machine stepped by Update: start, falling, waiting, getting up, done.
 * StartFalling attaches the entity through a weak reference, and at the end of the fall m_oldFlag
 * records how the touched flag bits stood. The normal end goes through Finish, which lets go of
 * the entity and sends the done message to the owner. Release is the way out for a stun cut short,
 * used by the destructor, the "Died" notice and the state-done message; it undoes the changes
 * without reporting.
 */
#include "ai/combat/StunAI.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/CanInterruptMessage.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/EnablePlayerMessage.h"
#include "kernel/messages/StateDoneMessage.h"

#include <algorithm>

namespace
{
constexpr const char* kStunEffectName = "Stun Effect";

CNamedList* StunStateList()
{
  // Both the table and the list are static, since the returned pointer must stay valid after the
  // call.
  static const SNamedRecord records[] = {
      {CStunAI::StunStart, "Start", nullptr},     {CStunAI::StunFalling, "Falling", nullptr},
      {CStunAI::StunWaiting, "Waiting", nullptr}, {CStunAI::StunGettingUp, "Getting Up", nullptr},
      {CStunAI::StunDone, "Done", nullptr},       {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

void EnablePlayer(CLayerPart* part)
{
  CEnablePlayerMessage enable(true);
  part->HandleMessage(enable);
}
} // namespace

IMPLEMENT_PERSISTENT(CStunAI, 4.0f, CStunBaseAI)

void CStunAI::DeclareProperties(CPropertyBuilder<CStunAI>& p)
{
  p.Enum("Debug/Current State", &CStunAI::m_state, &StunStateList, "Start", 3);
  p.String("Die Sequence", &CStunAI::m_dieSequence, "Death");
  p.String("Dead Sequence", &CStunAI::m_deadSequence, "Dead");
  p.String("Stand Up Sequence", &CStunAI::m_standUpSequence, "GetUp");
  p.Unsigned("OldFlag", &CStunAI::m_oldFlag, 0, 0);
  p.Object("Warp Effect", &CStunAI::m_warpEffect, CSimpleWarpEffect::GetStaticClassInfo(), nullptr, 0);
  p.Object("Current Sequence", &CStunAI::m_currentSequence, CEntityBehaviorPlaySequenceOnce::GetStaticClassInfo(),
           nullptr, 0);
  p.Float("Count Down", &CStunAI::m_countDown, 0.0f, 0);
  p.WeakRef("Attached to", &CStunAI::m_attachedTo, CLayerPart::GetStaticClassInfo(), 0);
  p.Byte("Ignore Begin", &CStunAI::m_ignoreBegin, 0, 0);
}

CStunAI::~CStunAI()
{
  Release();
}

int CStunAI::FindStunEffect()
{
  CSequenceTable& table = GetSequenceTable();
  const int index = table.Find(kStunEffectName);
  // Fetching the sequence is what loads it, so the result can be ignored. A negative index is
  // passed on to the caller, which then goes without the effect.
  if (index >= 0) {
    table.GetSequence(index);
  }
  return index;
}

std::uint32_t CStunAI::GetImmunityBit(const CLayerPart* part)
{
  const CGameContext* game = part->GetGameContext();
  return game != nullptr ? game->GetImmuneToPsycheDisplacementCategoryMask() : 0u;
}

void CStunAI::AfterLoad()
{
  CStunBaseAI::AfterLoad();
  FindStunEffect();
}

bool CStunAI::Begin(CLayerPart*)
{
  // The flag spares the state from a single Begin: it is used up here, and the next Begin goes
  // back to StunStart.
  if (m_ignoreBegin != 0) {
    m_ignoreBegin = 0;
  } else {
    m_state = StunStart;
  }
  return false;
}

void CStunAI::Update(CLayerPart* owner, float step)
{
  if (owner == nullptr) {
    return;
  }
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  // Without an animated entity no sequence can be played. The done state leads to the default case
  // below, which does not use the null entity.
  if (entity == nullptr) {
    m_state = StunDone;
  }
  switch (m_state) {
  case StunStart:
    StartFalling(entity);
    break;
  case StunFalling:
    if (PlaySequence(entity, step)) {
      m_state = StunWaiting;
      m_countDown = GetTimeToStun();
      const std::uint32_t immunity = GetImmunityBit(owner);
      // The bits must be read before they are changed. For an entity that is collideable and not
      // immune, m_oldFlag holds just the collideable bit, which is then cleared while the immunity
      // bit is set.
      m_oldFlag = owner->GetFlags() & (immunity | LayerPartCollideable);
      owner->ClearFlags(LayerPartCollideable);
      if (immunity != 0) {
        owner->SetFlags(immunity);
      }
    }
    break;
  case StunWaiting:
    // Clamped at 0 so that the equality test holds: 0.02 seconds left and a step of 0.05 give 0,
    // and the entity starts to get up in this same update.
    m_countDown = std::max(0.0f, m_countDown - step);
    if (m_countDown == 0.0f) {
      RemoveWarpEffect(owner);
      m_state = StunGettingUp;
      // Collision may have been switched on again during the wait, so it is cleared once more.
      // m_oldFlag is not saved anew and still holds the state from the end of the fall.
      owner->ClearFlags(LayerPartCollideable);
      StartGettingUp(entity);
    }
    break;
  case StunGettingUp:
    if (PlaySequence(entity, step)) {
      // The done message is not sent yet; Finish runs on the next update, when the switch reaches
      // its default case.
      m_state = StunDone;
      RestoreFlags(owner);
    }
    break;
  default:
    Finish(owner);
    break;
  }
}

void CStunAI::StartFalling(CEntityAnimated* entity)
{
  // An effect already held is kept, so the entity never gets a second one from this AI.
  if (!m_warpEffect && ShowsEffect()) {
    // Without a stun effect in the table the stun goes on unseen.
    const int index = FindStunEffect();
    CSequence* sequence = index >= 0 ? GetSequenceTable().GetSequence(index) : nullptr;
    if (sequence != nullptr) {
      auto* effect = new CSimpleWarpEffect;
      effect->ResetProperties();
      effect->SetWarpEffect(index);
      effect->SetSpeed(sequence->GetFramesPerSecond());
      m_warpEffect.Reset(effect);
      entity->AddRenderEffect(effect);
    }
  }
  m_state = StunFalling;
  // If no die sequence can be made, m_currentSequence stays empty and PlaySequence reports the
  // fall as over on the next update, so a missing animation does not hold up the stun.
  m_currentSequence.Reset(dynamic_cast<CEntityBehaviorPlaySequenceOnce*>(
      CreatePlaySequenceOnceBehavior(entity, m_dieSequence.GetText(), 1.0f, m_deadSequence.GetText(), -1.0f)));
  if (CEntityBehaviorPlaySequenceOnce* fall = m_currentSequence.Get()) {
    fall->Begin(entity);
  }
  if (CModel* model = entity->GetModel()) {
    if (model->GetDeathSound() != 0) {
      entity->PlaySound(model->GetDeathSound());
    }
  }
  m_attachedTo.Set(entity);
}

bool CStunAI::PlaySequence(CEntityAnimated* entity, float step)
{
  CEntityBehaviorPlaySequenceOnce* playing = m_currentSequence.Get();
  if (playing != nullptr && !playing->Update(step, entity)) {
    playing->End(entity);
    m_currentSequence.Reset();
  }
  return !m_currentSequence;
}

void CStunAI::StartGettingUp(CEntityAnimated* entity)
{
  CEntityBehavior* getUp = CreatePlaySequenceOnceBehavior(entity, m_standUpSequence.GetText(), 1.0f, "Idle", -1.0f);
  // Without a stand-up sequence the die sequence is played in reverse, at -1 where the fall used
  // 1. If that fails too, the getting up counts as over on the next update.
  if (getUp == nullptr) {
    getUp = CreatePlaySequenceOnceBehavior(entity, m_dieSequence.GetText(), -1.0f, "Idle", -1.0f);
  }
  m_currentSequence.Reset(dynamic_cast<CEntityBehaviorPlaySequenceOnce*>(getUp));
  if (CEntityBehaviorPlaySequenceOnce* playing = m_currentSequence.Get()) {
    playing->Begin(entity);
  }
}

void CStunAI::RestoreFlags(CLayerPart* part)
{
  const std::uint32_t immunity = GetImmunityBit(part);
  if (immunity != 0) {
    part->ClearFlags(immunity);
  }
  if (m_oldFlag != 0) {
    part->SetFlags(m_oldFlag);
    m_oldFlag = 0;
  }
}

void CStunAI::Finish(CLayerPart* owner)
{
  EnablePlayer(owner);
  // Let go before the done message is sent, so that Release finds no part and changes nothing when
  // this AI is destroyed later.
  if (owner == m_attachedTo.Get()) {
    m_attachedTo.Clear();
  }
  RestoreFlags(owner);
  CAIMessage done(CLayerPart::GetAIDoneType());
  owner->HandleMessage(done);
}

void CStunAI::RemoveWarpEffect(CLayerPart* part)
{
  CSimpleWarpEffect* effect = m_warpEffect.Get();
  if (effect == nullptr) {
    return;
  }
  if (auto* entity = dynamic_cast<CEntityAnimated*>(part)) {
    // The entity must lose the effect before the pointer is reset; in the other order it could be
    // left holding a deleted effect.
    entity->RemoveRenderEffect(effect);
    m_warpEffect.Reset();
  }
}

void CStunAI::Release()
{
  CLayerPart* part = m_attachedTo.Get();
  // An empty reference ends the call here, so a second Release does nothing.
  if (part == nullptr) {
    return;
  }
  const std::uint32_t immunity = GetImmunityBit(part);
  // The immunity bit is cleared before the saved bits are set, since those may include it; the
  // other order would take it away again.
  if (immunity != 0) {
    part->ClearFlags(immunity);
  }
  if (m_oldFlag != 0) {
    part->SetFlags(m_oldFlag);
  }
  EnablePlayer(part);
  RemoveWarpEffect(part);
  m_attachedTo.Clear();
}

void CStunAI::Notify(CPersistentObject* sender, const char* text)
{
  CLayerPart* attached = m_attachedTo.Get();
  if (attached != nullptr && sender == attached) {
    // Death undoes everything while the part still exists. Both notices handled here end in a
    // return, so the base class does not see them.
    if (EqualsNoCase(text, "Died")) {
      Release();
      return;
    }
    if (EqualsNoCase(text, "Delete")) {
      // The part goes: its flags no longer matter, the effect it shows does.
      RemoveWarpEffect(attached);
      m_attachedTo.DropOnNotice(sender, text);
      return;
    }
  }
  CStunBaseAI::Notify(sender, text);
}

bool CStunAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  if (AnswerQueryAIType(message)) {
    return true;
  }
  const std::uint32_t type = message.GetType();
  // Damage is reported as handled, which makes CPlayerAI stop passing the message on.
  if (type == CDamagedMessage::TypeId()) {
    return true;
  }
  if (type == CStateDoneMessage::TypeId()) {
    if (dynamic_cast<CEntityAnimated*>(owner) == nullptr) {
      return false;
    }
    EnablePlayer(owner);
    if (owner == m_attachedTo.Get()) {
      Release();
    }
    return true;
  }
  if (type == CCanInterruptMessage::TypeId()) {
    // The answer is no in each state of the stun, and the message counts as handled.
    static_cast<CCanInterruptMessage&>(message).SetAnswer(false);
    return true;
  }
  return false;
}
