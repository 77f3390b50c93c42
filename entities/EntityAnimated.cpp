/*
 * Gives a destructible entity its animation state, behaviours, render effects, death sequence and
 * network form. Frame and facing are kept both as continuous values and as what image lookup
 * needs, so the setters update the frame position and its integer index together. Each active
 * update runs the base step and then the behaviour stack; death clears that stack before handing
 * over to the base class. Render effects sit in a slot list that does not own them, while effects
 * read from a packet are also kept in a second, owning list. Writing and reading network state
 * must follow the same field order and the same sequence conditions.
 */
#include "entities/EntityAnimated.h"

#include "core/ClassInfo.h"
#include "core/PersistentCast.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/BehaviorActivity.h"
#include "entities/EntityBehaviorMarkForDeletion.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/RadiusDamage.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "kernel/GameContext.h"
#include "kernel/map/RenderEffect.h"
#include "kernel/messages/AIMessage.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"

#include <algorithm>
#include <cmath>

namespace
{

// Receives a new entity from a packet. The entity is deleted again when its state cannot be read
// in full; otherwise it is left with SetLastCreatedPart for the receiving side to pick up.
class CEntityAnimatedCreateMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CEntityAnimated network create"; }
  bool IsPartCreateMessage() const override { return true; }
  bool Receive(CNetPacket& packet, int) override
  {
    auto* entity = new CEntityAnimated();
    if (!entity->ReadNetState(packet)) {
      delete entity;
      return false;
    }
    SetLastCreatedPart(entity);
    return true;
  }
};

bool IsCreatorDiedNotice(const char* text)
{
  return CompareNoCase(text, "Died") == 0;
}

} // namespace

IMPLEMENT_PERSISTENT(CEntityAnimated, 15.0f, CEntityDestructable)

void CEntityAnimated::DeclareProperties(CPropertyBuilder<CEntityAnimated>& p)
{
  p.LegacyName("CEntityCrate");
  p.Float("Play Ratio", &CEntityAnimated::m_playRatio, 0.0f);
  p.Float("Position/Facing Angle", &CEntityAnimated::m_facingAngle, 0.0f, 1, 0.0f, kTwoPi)
      .Unit("Radians")
      .Setter(&CEntityAnimated::SetFacingFromData);
  p.Float("Position/Start FacingAngle", &CEntityAnimated::m_startFacing, 0.0f).Unit("Radians");
  p.Unsigned("Updates Since Relocate", &CEntityAnimated::m_updatesSinceRelocate);
  p.Float("Debug/Current Frame", &CEntityAnimated::m_currentFrame, 0.0f)
      .Setter(&CEntityAnimated::SetCurrentFrameFromData);
  p.Int("", &CEntityAnimated::m_currentFrameIndex);
  p.WeakRef("Debug/Created By", &CEntityAnimated::m_creator, CLayerPart::GetStaticClassInfo());
  p.Embedded("Debug/BehaviorStack", &CEntityAnimated::m_behaviorStack);
  p.Byte("Debug/Has Seperate Upper Body", &CEntityAnimated::m_hasSeparateUpperBody, 0);
}

CEntityAnimated::CEntityAnimated()
{
  // -1 stands for no sequence chosen, so the first index found by SetSequence counts as a change.
  m_sequenceIndex = -1;
}

// The listeners hear "Delete" from the layer part's destructor, once.
CEntityAnimated::~CEntityAnimated()
{
  // AIs and stacked behaviours are released in the destructor body, while the members of this
  // class still exist; the stack is handed this entity to clear itself.
  DeleteAllAIs();
  m_creator.Clear();
  m_behaviorStack.Clear(this);
  // Only effects that came from a packet are deleted here. Those passed to AddRenderEffect remain
  // the caller's to delete.
  for (CRenderEffect* effect : m_receivedEffects) {
    delete effect;
  }
}

// --- Creator ---

void CEntityAnimated::Notify(CPersistentObject* sender, const char* text)
{
  // "Delete" and "Leaving Scope" of the creator: the reference forgets it.
  if (m_creator.DropOnNotice(sender, text)) {
    return;
  }
  // A death notice counts only when the sender is the current creator; from another sender it goes
  // on to the layer part.
  if (sender != nullptr && sender == m_creator.GetObject() && IsCreatorDiedNotice(text)) {
    m_creator.Clear();
    return;
  }
  CLayerPart::Notify(sender, text);
}

void CEntityAnimated::SetCreatedBy(CLayerPart* creator)
{
  m_creator.Set(creator);
}

// --- Steps ---

void CEntityAnimated::DrawDebug(CFrameInterface* frame)
{
  CEntityBase::DrawDebug(frame);
  m_behaviorStack.DrawDebug(this, frame);
}

void CEntityAnimated::Activate()
{
  // Reset before asking, so a value loaded from data does not survive unless the question is
  // answered with true again.
  m_hasSeparateUpperBody = 0;
  CAIMessage question("Is Upper Body Present");
  if (HandleMessage(question)) {
    m_hasSeparateUpperBody = 1;
  }
  CLayerPart::Activate();
}

void CEntityAnimated::Update(float step)
{
  if ((GetFlags() & LayerPartActive) == 0) {
    return;
  }
  // Counted after the activity test, so updates of an inactive entity leave the counter alone.
  ++m_updatesSinceRelocate;
  CEntityDestructable::Update(step);
  m_behaviorStack.Update(step, this);
}

// --- Sequence, frame and facing ---

void CEntityAnimated::SetModel(int modelIndex)
{
  CEntityBase::SetModel(modelIndex);
  if (CModel* model = GetModel()) {
    SetSequence(model->GetDefaultSequenceName());
  }
  // Reset here as well as in SetSequence, which returns early and leaves the frame as it was when
  // the new model's default sequence has the current name or index.
  m_currentFrame = 0.0f;
  m_currentFrameIndex = 0;
  m_facingAngle = 0.0f;
}

bool CEntityAnimated::SetSequence(const char* name)
{
  CModel* model = GetModel();
  if (model == nullptr || name == nullptr) {
    return false;
  }
  const char* current = GetCurrentSequenceName();
  // Asking for the running sequence succeeds without touching the frame, so a caller may repeat
  // the request every update without restarting the animation.
  if (GetCurrentSequence() != nullptr && current != nullptr && CompareNoCase(current, name) == 0) {
    return true;
  }
  const int index = model->FindSequence(name);
  if (index < 0) {
    return false;
  }
  // A different name can still resolve to the current index; that too keeps the frame running.
  if (index == m_sequenceIndex) {
    return true;
  }
  const bool stationary = (GetFlags() & LayerPartStationary) != 0;
  // A stationary part refreshes the terrain on both sides of the change: once while the old
  // sequence is still in place and once with the new one.
  if (stationary) {
    RefreshTerrainUnder();
  }
  m_currentFrame = 0.0f;
  m_currentFrameIndex = 0;
  m_sequenceIndex = index;
  if (stationary) {
    RefreshTerrainUnder();
  }
  return true;
}

std::uint32_t CEntityAnimated::GetFramesPerRotation() const
{
  const CRotationSequence* sequence = GetCurrentSequence();
  return sequence != nullptr ? sequence->GetFramesPerRotation() : 0;
}

void CEntityAnimated::StoreFacing(float radians)
{
  // Corrects by one turn at most: -0.5 becomes about 5.78 and 7.0 about 0.72. Callers must
  // therefore pass an angle no more than one turn outside the range.
  if (radians < 0.0f) {
    radians += kTwoPi;
  } else if (radians >= kTwoPi) {
    radians -= kTwoPi;
  }
  m_facingAngle = radians;
}

void CEntityAnimated::SetFacingAngle(float radians)
{
  if (radians != m_facingAngle) {
    StoreFacing(radians);
  }
}

void CEntityAnimated::SetFacingFromData(float radians)
{
  if (radians != m_facingAngle) {
    StoreFacing(radians);
  }
  // The start facing keeps the value as given, without the wrap: loading 7.0 stores 7.0 here and
  // about 0.72 as the facing.
  m_startFacing = radians;
}

int CEntityAnimated::GetRotationIndex(const CRotationSequence* sequence) const
{
  return sequence != nullptr ? static_cast<int>(sequence->GetRotationForAngle(m_facingAngle)) : -1;
}

void CEntityAnimated::SetCurrentFrame(float frame)
{
  const std::uint32_t frames = GetFramesPerRotation();
  // With 8 frames, -1 wraps to 7 and 8.5 to 0.5. With one frame or no sequence there is nothing to
  // animate and the position is 0.
  if (frames > 1) {
    const float n = static_cast<float>(frames);
    if (frame < 0.0f) {
      frame += n;
    }
    if (frame >= n) {
      frame -= n;
    }
  } else {
    frame = 0.0f;
  }
  // A value that is not a number (or one still outside after one wrap) must
  // not reach the integer conversion.
  if (!(frame >= 0.0f) || frame >= static_cast<float>(std::max<std::uint32_t>(frames, 1))) {
    // NaN and values still negative become 0, but a value still too high is kept: with 8 frames,
    // 20 wraps once to 12 and stays 12, an index for which GetFrameImage returns no image.
    frame = std::isnan(frame) || frame < 0.0f ? 0.0f : frame;
  }
  m_currentFrame = frame;
  // The limit is the largest float below 2^31, so even an infinite position converts to a valid
  // 32-bit integer.
  m_currentFrameIndex = static_cast<std::int32_t>(std::min(std::floor(frame), 2147483520.0f));
}

void CEntityAnimated::SetFrameIndex(int index)
{
  // Without a sequence the frame count is 0, so every index falls back to 0. The negative test
  // comes first because the unsigned cast would hide the sign.
  if (index < 0 || static_cast<std::uint32_t>(index) >= GetFramesPerRotation()) {
    index = 0;
  }
  m_currentFrame = static_cast<float>(index);
  m_currentFrameIndex = index;
}

float CEntityAnimated::GetFrameFraction() const
{
  const std::uint32_t frames = GetFramesPerRotation();
  return frames > 0 ? m_currentFrame / static_cast<float>(frames) : 0.0f;
}

void CEntityAnimated::SetFrameFraction(float fraction)
{
  // A full 1.0 would land on the frame count and wrap back to the first frame. With 8 frames,
  // 0.999 gives 7.992 and thus the last index, 7.
  if (fraction == 1.0f) {
    fraction = 0.999f;
  }
  const std::uint32_t frames = GetFramesPerRotation();
  float frame = 0.0f;
  if (frames >= 2) {
    const float n = static_cast<float>(frames);
    frame = n * fraction;
    if (frame < 0.0f) {
      frame += n;
    } else if (frame >= n) {
      frame -= n;
    }
    // NaN fails both wrap comparisons and would otherwise reach the integer conversion.
    if (std::isnan(frame)) {
      frame = 0.0f;
    }
  }
  m_currentFrame = frame;
  m_currentFrameIndex = static_cast<std::int32_t>(std::floor(frame));
}

CFrameInterface* CEntityAnimated::GetFrameImage(CRotationSequence* sequence)
{
  if (sequence == nullptr) {
    return nullptr;
  }
  const std::uint32_t frames = sequence->GetFramesPerRotation();
  // With at most one frame per rotation, frame 0 is returned without consulting the facing or the
  // current index.
  if (frames <= 1) {
    return sequence->GetFrameCount() > 0 ? sequence->GetFrame(0) : nullptr;
  }
  // The clamp only keeps a negative index from turning into a huge unsigned one during the lookup;
  // the test below still rejects it and returns no image.
  const int index = sequence->GetFrameIndex(static_cast<std::uint32_t>(std::max(m_currentFrameIndex, 0)), m_facingAngle,
                                            reinterpret_cast<std::uintptr_t>(this));
  if (m_currentFrameIndex < 0 || static_cast<std::uint32_t>(m_currentFrameIndex) >= frames || index < 0 ||
      static_cast<std::uint32_t>(index) >= sequence->GetFrameCount()) {
    return nullptr;
  }
  return sequence->GetFrame(static_cast<std::uint32_t>(index));
}

// --- Opacity ---

float CEntityAnimated::GetOpacity() const
{
  // The root's opacity replaces the entity's own value and is not multiplied with it: an entity at
  // 0.5 under an animated root at 1.0 reports 1.0. The own value counts when the root is not an
  // animated entity.
  const CLayerPart* root = GetRoot();
  const auto* top = PersistentCast<CEntityAnimated>(root);
  return top != nullptr ? top->m_opacity : m_opacity;
}

// --- Render effects ---

int CEntityAnimated::FindEffectSlot(const CRenderEffect* effect) const
{
  // Null is a valid argument: it finds the first empty slot, which AddRenderEffect uses.
  for (std::size_t i = 0; i < m_renderEffects.size(); ++i) {
    if (m_renderEffects[i] == effect) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void CEntityAnimated::AddRenderEffect(CRenderEffect* effect)
{
  if (effect == nullptr) {
    return;
  }
  for (CRenderEffect*& slot : m_renderEffects) {
    // One effect per exact class: a new one takes the slot of its predecessor, while a derived
    // class gets a slot of its own. The replaced effect is not deleted; if it came from a packet,
    // the owning list still holds it.
    if (slot != nullptr && slot->GetClassInfo() == effect->GetClassInfo()) {
      slot = effect;
      return;
    }
  }
  const int empty = FindEffectSlot(nullptr);
  // Slots emptied by removal are reused first, so the list order need not be the order of adding.
  if (empty >= 0) {
    m_renderEffects[static_cast<std::size_t>(empty)] = effect;
    return;
  }
  m_renderEffects.push_back(effect);
}

namespace
{
bool IsOfClass(const CRenderEffect* effect, const CClassInfo* classInfo)
{
  // A null class matches every effect but never an empty slot.
  return effect != nullptr && (classInfo == nullptr || effect->IsKindOf(classInfo));
}
} // namespace

CRenderEffect* CEntityAnimated::FindFirstRenderEffect(const CClassInfo* classInfo) const
{
  for (CRenderEffect* effect : m_renderEffects) {
    if (IsOfClass(effect, classInfo)) {
      return effect;
    }
  }
  return nullptr;
}

CRenderEffect* CEntityAnimated::FindLastRenderEffect(const CClassInfo* classInfo) const
{
  for (auto at = m_renderEffects.rbegin(); at != m_renderEffects.rend(); ++at) {
    if (IsOfClass(*at, classInfo)) {
      return *at;
    }
  }
  return nullptr;
}

CRenderEffect* CEntityAnimated::FindNextRenderEffect(const CRenderEffect* effect, const CClassInfo* classInfo) const
{
  if (effect == nullptr) {
    return FindFirstRenderEffect(classInfo);
  }
  // An effect no longer in the list ends the walk. A caller that removes effects while walking has
  // to fetch the next one before removing the current one.
  const int at = FindEffectSlot(effect);
  if (at < 0) {
    return nullptr;
  }
  for (std::size_t i = static_cast<std::size_t>(at) + 1; i < m_renderEffects.size(); ++i) {
    if (IsOfClass(m_renderEffects[i], classInfo)) {
      return m_renderEffects[i];
    }
  }
  return nullptr;
}

CRenderEffect* CEntityAnimated::FindPrevRenderEffect(const CRenderEffect* effect, const CClassInfo* classInfo) const
{
  if (effect == nullptr) {
    return FindLastRenderEffect(classInfo);
  }
  // For an unknown effect the slot is -1, so the loop would start at -2 and does not run.
  for (int i = FindEffectSlot(effect) - 1; i >= 0; --i) {
    if (IsOfClass(m_renderEffects[static_cast<std::size_t>(i)], classInfo)) {
      return m_renderEffects[static_cast<std::size_t>(i)];
    }
  }
  return nullptr;
}

void CEntityAnimated::RemoveRenderEffect(CRenderEffect* effect)
{
  if (effect == nullptr) {
    return;
  }
  const int at = FindEffectSlot(effect);
  if (at >= 0) {
    // The slot is emptied rather than erased, so the positions of the other effects do not shift.
    m_renderEffects[static_cast<std::size_t>(at)] = nullptr;
  }
  // Whoever removes a received effect takes it over.
  std::erase(m_receivedEffects, effect);
}

void CEntityAnimated::DeleteRenderEffect(CRenderEffect* effect)
{
  if (effect == nullptr) {
    return;
  }
  // Both lists must forget the effect before it is deleted, or the destructor could delete a
  // received one a second time. An effect that is in neither list is deleted all the same.
  RemoveRenderEffect(effect);
  delete effect;
}

// --- Death ---

void CEntityAnimated::ExplodeOnDeath()
{
  CModel* model = GetModel();
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // values.
  if (model == nullptr || !(model->GetExplosionRadialDamage() > 0.0f)) {
    return;
  }
  // One model value feeds two arguments of the call: 40 passes 40 and 80.
  const float radius = model->GetExplosionRadialDamage();
  // Distances are measured between centres, the victims' as the exploding
  // entity's.
  SFloatPair centre;
  GetCenter(centre);
  ApplyRadiusDamage(GetLayer(), centre, this, radius, 2.0f * radius, model->GetCollideDamageType(), GetCreatedBy(),
                    model->RequiresLineOfSightForDamage(), CEntityDestructable::GetStaticClassInfo());
}

void CEntityAnimated::Die()
{
  // A second death while the death behaviour runs would otherwise mark that
  // behaviour's activity done with the other AIs and start it over.
  if (HasBehaviorActivity()) {
    return;
  }
  ExplodeOnDeath();
  CModel* model = GetModel();
  if (model != nullptr && model->GetExplosion() != 0) {
    if (CGameContext* game = GetGameContext()) {
      // Without a recorded creator, the entity itself is passed as the creator of the explosion.
      CLayerPart* creator = GetCreatedBy() != nullptr ? GetCreatedBy() : this;
      game->SpawnModelAtPart(GetLayer(), model->GetExplosion(), this, creator, true, m_facingAngle);
    }
  }
  if (model != nullptr) {
    PlaySound(model->GetDeathSound());
  }
  // The old AIs and behaviours are retired before the base class's Die, so an activity attached
  // there is not marked done along with them.
  MarkAllAIsDone();
  m_behaviorStack.Clear(this);
  CEntityDestructable::Die();
}

bool CEntityAnimated::PlaySequenceThenDelete(const char* name, float speed)
{
  CEntityBehavior* playOnce = CreatePlaySequenceOnceBehavior(this, name, speed, "Idle", -1.0f);
  if (playOnce == nullptr) {
    // With no sequence behaviour to wait for, the layer part's Die is called directly, which skips
    // this class's explosion, death sound and clearing of behaviours.
    CLayerPart::Die();
    return false;
  }
  auto* activity = new CBehaviorActivity();
  activity->ResetProperties();
  // The queue order matters: the sequence plays through first, and only then is the entity marked
  // for deletion.
  activity->GetQueue().Add(playOnce);
  activity->GetQueue().Add(CreateMarkForDeletionBehavior());
  AddAI(activity);
  return true;
}

// --- Network ---

CNetMessage& CEntityAnimated::GetCreateMessage()
{
  // A single shared instance, so that RegisterNetMessage and WriteNetState refer to the same
  // message object.
  static CEntityAnimatedCreateMessage message;
  return message;
}

void CEntityAnimated::RegisterNetMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&GetCreateMessage());
}

bool CEntityAnimated::WriteNetState(CNetPacket& packet, bool withType)
{
  if (withType) {
    packet.WriteMessageType(&GetCreateMessage());
  }
  // The base is told not to write a type, since this class has already written its own when one
  // was wanted.
  CEntityBase::WriteNetState(packet, false);
  if (const CRotationSequence* sequence = GetCurrentSequence()) {
    // The facing and frame bytes are optional and carry no marker. The reader repeats these tests
    // on the sequence it has after the base state is read, so both sides must agree on that
    // sequence or the following bytes shift.
    if (sequence->GetRotations() > 1) {
      packet.WriteByte(static_cast<std::uint8_t>(std::lround(m_facingAngle * kFacingToByte)));
    }
    if (sequence->GetFramesPerRotation() > 1) {
      packet.WriteByte(static_cast<std::uint8_t>(m_currentFrameIndex));
    }
  }
  // Opacity travels in 255 steps: 0.5 is sent as 128 and read back as about 0.502.
  packet.WriteByte(static_cast<std::uint8_t>(std::lround(std::clamp(m_opacity, 0.0f, 1.0f) * 255.0f)));
  // The count is patched once known: an effect without a message writes
  // nothing and must not be counted.
  const std::uint32_t countAt = packet.WriteByte(0);
  std::uint8_t count = 0;
  for (CRenderEffect* effect : m_renderEffects) {
    // The limit is tested before writing, so an effect beyond the 255th adds no bytes that the
    // count would miss.
    if (effect != nullptr && count < 255 && effect->WriteNetState(packet, true)) {
      ++count;
    }
  }
  packet.PatchByte(countAt, count);
  return true;
}

bool CEntityAnimated::ReadNetState(CNetPacket& packet)
{
  if (!CEntityBase::ReadNetState(packet)) {
    return false;
  }
  if (const CRotationSequence* sequence = GetCurrentSequence()) {
    if (sequence->GetRotations() > 1) {
      std::uint8_t facing = 0;
      if (!packet.ReadByte(facing)) {
        return false;
      }
      SetFacingAngle(static_cast<float>(facing) * kByteToFacing);
    }
    if (sequence->GetFramesPerRotation() > 1) {
      std::uint8_t frame = 0;
      if (!packet.ReadByte(frame)) {
        return false;
      }
      // A frame byte outside the local sequence becomes frame 0.
      SetFrameIndex(frame);
    }
  }
  std::uint8_t opacity = 0;
  if (!packet.ReadByte(opacity)) {
    return false;
  }
  m_opacity = static_cast<float>(opacity) * (1.0f / 255.0f);
  return ReadRenderEffects(packet);
}

bool CEntityAnimated::ReadRenderEffects(CNetPacket& packet)
{
  std::uint8_t count = 0;
  if (!packet.ReadByte(count)) {
    return false;
  }
  // Every effect takes at least its type byte.
  if (count > packet.GetLength() - packet.GetReadPosition()) {
    return false;
  }
  for (std::uint8_t i = 0; i < count; ++i) {
    // The cast yields null both for a missing message and for one that does not create a render
    // effect, so either ends the read.
    auto* message = dynamic_cast<CRenderEffectCreateMessage*>(packet.ReadMessageType());
    if (message == nullptr || !message->Receive(packet, 0)) {
      return false;
    }
    CRenderEffect* effect = TakeReceivedRenderEffect();
    if (effect == nullptr) {
      return false;
    }
    // Owned through this list and shown through the next. Appending directly skips the
    // one-per-class rule of AddRenderEffect, so the effects keep the order they were sent in. If a
    // later effect fails, those already read stay owned here and are deleted with the entity.
    m_receivedEffects.push_back(effect);
    m_renderEffects.push_back(effect);
  }
  return true;
}
