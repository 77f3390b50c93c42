#include "items/orvane/OrvaneWeaponInventoryItem.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityDestructable.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/StunMessage.h"

IMPLEMENT_PERSISTENT_ABSTRACT(COrvaneWeaponInventoryItem, 1.0f, COrvaneInventoryItem)

CNamedList* COrvaneWeaponInventoryItem::GetWeaponSettingList()
{
  static const SNamedRecord records[] = {{0, "Stun", nullptr}, {1, "Kill", nullptr}, {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

void COrvaneWeaponInventoryItem::DeclareProperties(CPropertyBuilder<COrvaneWeaponInventoryItem>& p)
{
  p.Byte("Debug/Currently Using", &COrvaneWeaponInventoryItem::m_currentlyUsing, 0, 3);
}

bool COrvaneWeaponInventoryItem::IsReady(CLayerPart* holder) const
{
  return COrvaneInventoryItem::IsReady(holder) && m_currentlyUsing == 0;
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
    if (auto* destructable = dynamic_cast<CEntityDestructable*>(target)) {
      destructable->TakeDamage(GetWeaponDamage(), GetDamageType(), attacker);
    }
    return;
  }
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  const float duration =
      definition != nullptr ? definition->GetStunDuration(FindGameContext(target->GetLayer(), target)) : 0.0f;
  const bool showEffect = definition != nullptr && definition->ShowsStunEffect();
  CStunMessage stun(attacker, GetDamageType(), showEffect, duration);
  target->HandleMessage(stun);
}

bool COrvaneWeaponInventoryItem::GetRecoverFlag() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr && definition->GetRecoverFromDischarge();
}

float COrvaneWeaponInventoryItem::GetShotDuration() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? definition->GetShotDuration() : 0.0f;
}

int COrvaneWeaponInventoryItem::GetProjectileModel() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? definition->GetProjectileModel() : 0;
}

int COrvaneWeaponInventoryItem::GetShotFlash() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? definition->GetShotFlash() : 0;
}

const char* COrvaneWeaponInventoryItem::GetDischargeSequence(CLayerPart* owner) const
{
  return CInventoryItem::GetDischargeSequence(owner);
}
