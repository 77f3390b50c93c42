/*
 * Supplies what all weapons share: hits, shot values and the overload countdown. SetOverload arms
 * the weapon; from then on the shot getters choose the definition's overload values, and Update
 * counts the time down and beeps. At the end CountDownOverload releases a projectile at the holder
 * and asks for the weapon's removal, while a weapon used before that goes through StartReuseDelay
 * and LeaveWhenThrown. Both ways call the virtual RemoveFromOwner, so a derived class may keep the
 * weapon in the inventory.
 */
#include "items/orvane/OrvaneWeaponInventoryItem.h"

#include "core/ClassRegistry.h"
#include "core/GameApplication.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "core/ScalarProperties.h"
#include "entities/EntityDestructable.h"
#include "items/Inventory.h"
#include "items/orvane/ItemUse.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/EntityBase.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/StunMessage.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"

IMPLEMENT_PERSISTENT_ABSTRACT(COrvaneWeaponInventoryItem, 1.0f, COrvaneInventoryItem)

namespace
{

// The projectile entity sits above the items: its class is found by name and
// its two lifetimes set as the properties they are.
const CClassInfo* ProjectileClass()
{
  // Looked up once and kept, a failed lookup included, so the class must be registered before the
  // first call.
  static const CClassInfo* const s_class = CClassRegistry::Get().FindClass("CEntityProjectile");
  return s_class;
}

void SetFloatProperty(CLayerPart* part, const char* name, float value)
{
  // A name that is missing, or that belongs to a property of another type, is passed over
  // silently.
  if (auto* descriptor = dynamic_cast<CFloatProperty*>(part->GetClassInfo()->FindProperty(name))) {
    descriptor->FieldAs<float>(PropertyTarget(part)) = value;
  }
}

bool HoldsItem(CLayerPart* owner, const CInventoryItem* item)
{
  const CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr;
  if (inventory == nullptr) {
    return false;
  }
  for (std::uint32_t i = 0; i < inventory->GetItemCount(); ++i) {
    // Compares addresses, so another item of the same definition does not count, and the item
    // itself is never read.
    if (inventory->GetItem(static_cast<int>(i)) == item) {
      return true;
    }
  }
  return false;
}
} // namespace

CNamedList* COrvaneWeaponInventoryItem::GetWeaponSettingList()
{
  // The numbers are those GetWeaponSetting returns: ApplyHit stuns on 0 and damages on anything
  // else.
  static const SNamedRecord records[] = {{0, "Stun", nullptr}, {1, "Kill", nullptr}, {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

void COrvaneWeaponInventoryItem::DeclareProperties(CPropertyBuilder<COrvaneWeaponInventoryItem>& p)
{
  using C = COrvaneWeaponInventoryItem;
  p.Byte("Debug/Currently Using", &C::m_currentlyUsing, 0, 3);
  p.Byte("Debug/Is On Overload", &C::m_isOnOverload, 0, 3);
  p.Float("Debug/Overload Time", &C::m_overloadTime, 0.0f, 3).Unit("Seconds");
  p.Float("Debug/Max Overload Time", &C::m_maxOverloadTime, 0.0f, 3).Unit("Seconds");
}

COrvaneWeaponInventoryItem::~COrvaneWeaponInventoryItem()
{
  // The sample comes from the sound bank, so it is stopped here but not deleted.
  if (m_overloadSound != nullptr) {
    m_overloadSound->Stop();
  }
}

void COrvaneWeaponInventoryItem::Update(CLayerPart* owner, CInventory* inventory, float step)
{
  COrvaneInventoryItem::Update(owner, inventory, step);
  // A time below zero marks a countdown already spent. Without this test a weapon that stays in
  // the inventory would go off again at every update.
  if (m_isOnOverload == 0 || m_overloadTime < 0.0f) {
    return;
  }
  if (CountDownOverload(owner, step)) {
    return;
  }
  Beep(owner, step);
}

// Returns true when Update must stop, which covers both a weapon that left and one whose
// projectile could not be made. False means the weapon is still held, and Beep follows.
bool COrvaneWeaponInventoryItem::CountDownOverload(CLayerPart* owner, float step)
{
  m_overloadTime -= step;
  if (m_overloadTime >= 0.0f) {
    return false;
  }
  // On failure the weapon is not removed, but its time is already below zero, so neither the
  // attempt nor the message repeats.
  if (!ReleaseOverloadProjectile(owner)) {
    return true;
  }
  // From here on no member is read: HoldsItem compares only the pointer, and on true Update
  // returns at once.
  RemoveFromOwner(owner);
  // A projectile weapon that is not used up stays, armed with a spent time.
  return !HoldsItem(owner, this);
}

bool COrvaneWeaponInventoryItem::ReleaseOverloadProjectile(CLayerPart* owner)
{
  // The weapon is armed at this point, so GetProjectileModel gives the overload projectile.
  CLayerPart* part = CreateEntityFromModel(GetProjectileModel(), ProjectileClass(), owner);
  // The model may make no entity, or one of another class. Such an entity has no owner yet, so it
  // is deleted here, which is harmless for null.
  if (part == nullptr || ProjectileClass() == nullptr || !part->GetClassInfo()->IsDerivedFrom(ProjectileClass())) {
    if (CGameApplication* application = GetApplication()) {
      application->PrintMessage(kNoProjectileEntity);
    }
    delete part;
    return false;
  }
  // Cleared before the part enters the layer, so it is neither seen nor hit there.
  part->ClearFlags(LayerPartTriesToCollide | LayerPartCollideable | LayerPartVisible);
  SFloatPair centre{0.0f, 0.0f};
  if (owner != nullptr) {
    owner->GetCenter(centre);
  }
  // Drops the behaviours the model brought along, so that none of them acts on the released
  // projectile.
  part->DeleteAllAIs();
  if (auto* entity = dynamic_cast<CEntityBase*>(part)) {
    entity->SetRenderingHeight(0);
  }
  part->SetPosition(centre.x, centre.y);
  // Life and age both become 1/30 second, so the projectile enters the layer with its whole life
  // already used.
  SetFloatProperty(part, "Shot Duration", kOverloadShotLife);
  // "Debug/Shot Age", found by its name without the group.
  SetFloatProperty(part, "Shot Age", kOverloadShotLife);
  CLayer* layer = owner != nullptr ? owner->GetLayer() : nullptr;
  if (layer == nullptr || !layer->AddPart(part)) {
    // Nowhere to place it: the weapon still goes off, the projectile goes.
    delete part;
  }
  return true;
}

// Waits out the current interval, then sets the next one and plays the sound. Armed for 10
// seconds, the weapon waits 0.4 seconds with 4 left and 0.1 seconds with 1 left.
void COrvaneWeaponInventoryItem::Beep(CLayerPart* owner, float step)
{
  m_soundTimer -= step;
  if (m_soundTimer > 0.0f) {
    return;
  }
  // The interval is the fraction of the countdown left, read as seconds; a
  // weapon armed with no time beeps at every update rather than dividing by 0.
  m_soundTimer = m_maxOverloadTime > 0.0f ? m_overloadTime / m_maxOverloadTime : 0.0f;
  // Cuts off a beep that is still sounding, since the intervals can become shorter than the
  // sample.
  if (m_overloadSound != nullptr && m_overloadSound->CheckPlaying()) {
    m_overloadSound->Stop();
  }
  m_overloadSound = GetSoundBank().FindSample(kOverloadSoundName);
  if (owner != nullptr) {
    owner->PlaySoundAt(m_overloadSound);
  }
}

bool COrvaneWeaponInventoryItem::IsReady(CLayerPart* holder) const
{
  return COrvaneInventoryItem::IsReady(holder) && m_currentlyUsing == 0;
}

void COrvaneWeaponInventoryItem::StartReuseDelay(CLayerPart* owner)
{
  COrvaneInventoryItem::StartReuseDelay(owner);
  LeaveWhenThrown(owner);
}

// The result tells that the weapon was armed, not that it is gone: RemoveFromOwner is virtual, and
// a projectile weapon without its use-up flag stays held. Callers that depend on the removal must
// test for that too.
bool COrvaneWeaponInventoryItem::LeaveWhenThrown(CLayerPart* owner)
{
  if (m_isOnOverload == 0) {
    return false;
  }
  RemoveFromOwner(owner);
  RefreshHolderInventoryFocus(owner);
  return true;
}

// Both times start equal, so the first interval is close to one second whatever the length. The
// beep timer is left as it was, so arming again does not restart a wait already running.
void COrvaneWeaponInventoryItem::SetOverload(bool armed, float seconds)
{
  m_isOnOverload = armed ? 1 : 0;
  m_overloadTime = seconds;
  m_maxOverloadTime = seconds;
}

float COrvaneWeaponInventoryItem::GetDefinitionDamage() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? Enhanced(definition->GetWeaponDamage(), IsEnhanced()) : 0.0f;
}

int COrvaneWeaponInventoryItem::GetDamageType() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? definition->GetDamageType() : 0;
}

void COrvaneWeaponInventoryItem::ApplyHit(CLayerPart* target, CLayerPart* attacker)
{
  if (target == nullptr) {
    return;
  }
  if (GetWeaponSetting() != 0) {
    // Only destructible entities take damage; a hit on any other part has no effect.
    if (auto* destructable = dynamic_cast<CEntityDestructable*>(target)) {
      destructable->TakeDamage(GetWeaponDamage(), GetDamageType(), attacker);
    }
    return;
  }
  // A stun reaches a target of any class, as a message. Without a game definition it is still
  // sent, with duration 0 and no visible effect.
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  const float duration =
      definition != nullptr ? definition->GetStunDuration(FindGameContext(target->GetLayer(), target)) : 0.0f;
  const bool showEffect = definition != nullptr && definition->ShowsStunEffect();
  CStunMessage stun(attacker, GetDamageType(), showEffect, duration);
  target->HandleMessage(stun);
}

CAction* COrvaneWeaponInventoryItem::GetDischargeAction() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  if (definition == nullptr) {
    return nullptr;
  }
  return m_isOnOverload != 0 ? definition->GetOverloadDischargeAction() : definition->GetDischargeAction();
}

bool COrvaneWeaponInventoryItem::GetRecoverFlag() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  if (definition == nullptr) {
    return false;
  }
  return m_isOnOverload != 0 ? definition->RecoversFromOverloadSequence() : definition->GetRecoverFromDischarge();
}

float COrvaneWeaponInventoryItem::GetShotDuration() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  if (definition == nullptr) {
    return 0.0f;
  }
  // An armed weapon passes on what is left of its countdown: armed for 10 seconds and thrown after
  // 4, its shot lasts 6.
  return m_isOnOverload != 0 ? m_overloadTime : definition->GetShotDuration();
}

int COrvaneWeaponInventoryItem::GetShotSound() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  if (definition == nullptr) {
    return 0;
  }
  return m_isOnOverload != 0 ? definition->GetOverloadShotSound() : definition->GetShotSound();
}

int COrvaneWeaponInventoryItem::GetProjectileModel() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  if (definition == nullptr) {
    return 0;
  }
  return m_isOnOverload != 0 ? definition->GetOverloadProjectile() : definition->GetProjectileModel();
}

int COrvaneWeaponInventoryItem::GetShotFlash() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  if (definition == nullptr) {
    return 0;
  }
  return m_isOnOverload != 0 ? definition->GetOverloadShotFlash() : definition->GetShotFlash();
}

const char* COrvaneWeaponInventoryItem::GetDischargeSequence(CLayerPart* owner) const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  if (definition == nullptr || m_isOnOverload == 0) {
    // Unarmed weapons, and those without a game definition, take the sequence straight from the
    // root item class.
    return CInventoryItem::GetDischargeSequence(owner);
  }
  return definition->GetOverloadDischargeSequence();
}

bool COrvaneWeaponInventoryItem::HasMultipleSettings() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr && definition->HasMultipleSettings();
}

bool COrvaneWeaponInventoryItem::IsOverloadable() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr && definition->IsOverloadable();
}
