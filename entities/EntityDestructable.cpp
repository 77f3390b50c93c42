/*
 * Turns hits, touches and harmful ground into one running damage total and takes the entity out
 * when that total reaches the model's maximum. Collisions and ground textures both end in
 * TakeDamage, which lets the AIs change the amount, tells the attacking character's AIs about this
 * entity, and then either sends a damaged message or goes on to Destroyed and Die. Whether the
 * entity lives is not stored: it follows from comparing the total with the maximum.
 */
#include "entities/EntityDestructable.h"

#include "core/ClassRegistry.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/BehaviorActivity.h"
#include "entities/EntityCharacter.h"
#include "graphics/Model.h"
#include "kernel/AIBase.h"
#include "kernel/Action.h"
#include "kernel/DefinitionLists.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/map/GroundTextureFrame.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/messages/DamagedMessage.h"
#include "rules/DeathBehaviorList.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

IMPLEMENT_PERSISTENT(CEntityDestructable, 11.0f, CEntityBase)

void CEntityDestructable::DeclareProperties(CPropertyBuilder<CEntityDestructable>& p)
{
  p.Float("Cur Damage", &CEntityDestructable::m_currentDamage, 0.0f).Unit("Hit Points");
  p.Object("Destroyed Action", &CEntityDestructable::m_destroyedAction, CAction::GetStaticClassInfo());
  p.EnumOfList("Default Death Type", &CEntityDestructable::m_deathType, CDeathBehaviorList::kTitle, "!None")
      .AlternateName("Death Type");
  p.Byte("Show Health If Player", &CEntityDestructable::m_showHealthIfPlayer, 1);
}

CEntityDestructable::CEntityDestructable() = default;
CEntityDestructable::~CEntityDestructable() = default;

int CEntityDestructable::GetNoneDamageType()
{
  return GetDamageTypeList()->Find("!None");
}

int CEntityDestructable::GetUnavoidableDamageType()
{
  return GetDamageTypeList()->Find("Unavoidable");
}

void CEntityDestructable::SetDestroyedAction(CAction* action)
{
  m_destroyedAction.Reset(action);
}

float CEntityDestructable::GetMaxHitPoints() const
{
  CModel* model = GetModel();
  return model != nullptr ? model->GetHitPoints() : 0.0f;
}

float CEntityDestructable::GetHitPoints() const
{
  // The total may exceed the maximum, since SetCurrentDamage takes it as given: a maximum of 50
  // and damage of 60 give 0, not -10.
  return std::max(GetMaxHitPoints() - m_currentDamage, 0.0f);
}

float CEntityDestructable::GetHealthFraction() const
{
  const float maximum = GetMaxHitPoints();
  return maximum > 0.0f ? GetHitPoints() / maximum : 0.0f;
}

int CEntityDestructable::GetCollideDamageType() const
{
  CModel* model = GetModel();
  return model != nullptr ? model->GetCollideDamageType() : GetUnavoidableDamageType();
}

void CEntityDestructable::Update(float step)
{
  if ((GetFlags() & LayerPartActive) != 0) {
    CEntityBase::Update(step);
  }
}

void CEntityDestructable::Repair(float amount)
{
  m_currentDamage -= amount;
  if (!(m_currentDamage > 0.0f)) {
    m_currentDamage = 0.0f;
  }
}

void CEntityDestructable::TakeDamage(float amount, int damageType, CLayerPart* source)
{
  // A part that hurts itself counts as having no source, so it is not offered to its own AIs and
  // the message names no attacker.
  if (source == this) {
    source = nullptr;
  }
  // Refused silently: the application's debug messages show nothing.
  if (damageType == GetNoneDamageType() || !IsAlive()) {
    return;
  }
  // Each AI gets the amount the one before it left, so their order can matter; a result of 0 or
  // less ends the hit before the attacker's AIs hear of it.
  for (std::uint32_t i = 0; i < GetAICount(); ++i) {
    if (CAIBase* ai = GetAI(i)) {
      amount = ai->FilterDamage(this, amount, damageType);
    }
  }
  if (!(amount > 0.0f)) {
    return;
  }
  OfferToAttackingCharacter(source);
  const float maximum = GetMaxHitPoints();
  // The cap makes IsAlive false exactly at the limit: with a maximum of 100, damage of 80 and a
  // hit of 30, the total becomes 100, and 100 > 100 fails, so Destroyed runs.
  m_currentDamage = std::min(maximum, m_currentDamage + amount);
  if (CModel* model = GetModel()) {
    PlaySound(model->GetPainSound());
  }
  if (IsAlive()) {
    // The attacker is named only when the source is a character: a shot or a
    // grenade is the source, not someone to fight back at.
    CLayerPart* attacker =
        source != nullptr && source->IsKindOf(CEntityCharacter::GetStaticClassInfo()) ? source : nullptr;
    CDamagedMessage message(amount, damageType, source, attacker);
    HandleMessage(message);
    return;
  }
  Destroyed();
}

void CEntityDestructable::Destroyed()
{
  // The total is at the maximum before the action runs, so IsAlive is false and TakeDamage refuses
  // further damage that the action deals to this entity.
  m_currentDamage = GetMaxHitPoints();
  if (CAction* action = m_destroyedAction.Get()) {
    CAction::Run(action, GetLayer(), this, nullptr, this, this, &m_destroyedAction);
  }
  Die();
  ClearFlags(LayerPartHasHitPoints);
}

// Climbs from the source through its creators to the first character and offers this entity to
// that one alone: a shot leads to whoever created it.
void CEntityDestructable::OfferToAttackingCharacter(CLayerPart* source)
{
  // Characters come with their own class; until it is registered no part
  // is one.
  const CClassInfo* character = CClassRegistry::Get().FindClass("CEntityCharacter");
  if (character == nullptr) {
    return;
  }
  // Damaged maps can link creators in a circle: each part is visited once.
  std::vector<const CLayerPart*> seen;
  for (CLayerPart* part = source; part != nullptr; part = part->GetCreatedBy()) {
    if (std::find(seen.begin(), seen.end(), part) != seen.end()) {
      return;
    }
    seen.push_back(part);
    if (part->IsKindOf(character)) {
      part->OfferPartToAIs(this);
      return;
    }
  }
}

bool CEntityDestructable::HasBehaviorActivity()
{
  return FindAI(CBehaviorActivity::GetStaticClassInfo(), false) != nullptr;
}

void CEntityDestructable::Die()
{
  // A second death stops here, before another behaviour is applied or "Died" is broadcast again;
  // Destroyed still clears the hit point flag afterwards.
  if (HasBehaviorActivity()) {
    return;
  }
  CDeathBehaviorList& deaths = GetDeathBehaviorList();
  CDeathBehaviorListDefinition* definition = deaths.GetDefinition(m_deathType);
  // Compared by definition, not by index, so an index for which the list hands back its first
  // definition also leads to deletion.
  if (definition == deaths.GetDefinition(0)) {
    SetFlags(LayerPartMarkedForDeletion);
  } else if (definition != nullptr) {
    definition->ApplyTo(this);
  }
  Broadcast("Died");
  if (CGameContext* game = GetGameContext()) {
    game->OnPartDied(this);
  }
}

void CEntityDestructable::NotifyAIs(CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                                    float firstContact)
{
  CEntityBase::NotifyAIs(other, contactPoint, contactNormal, firstContact);
  auto* damaging = dynamic_cast<CEntityDestructable*>(other);
  // Checked after the AIs have heard of the contact, since what they do may already have killed
  // this entity.
  if (damaging == nullptr || !IsAlive()) {
    return;
  }
  CModel* model = damaging->GetModel();
  if (model == nullptr || model->GetCollideDamage() == 0.0f) {
    return;
  }
  TakeDamage(model->GetCollideDamage(), damaging->GetCollideDamageType(), damaging->GetCreatedBy());
}

void CEntityDestructable::TakeGroundDamage(float step)
{
  CLayer* layer = GetLayer();
  if (layer == nullptr || layer->GetTerrain() == nullptr || !(GetMaxHitPoints() > 0.0f) || !IsAlive()) {
    return;
  }
  SFloatPair centre;
  GetCenter(centre);
  // Rounded before the sign test, so -0.4 becomes 0 and is looked up, while -0.5 becomes -1 and is
  // not; the unsigned casts below need values from 0 up.
  const long x = std::lround(centre.x);
  const long y = std::lround(centre.y);
  if (x < 0 || y < 0) {
    return;
  }
  auto* ground = dynamic_cast<CGroundTextureFrame*>(
      layer->GetTerrain()->GetGroundTextureAt(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
  if (ground != nullptr && ground->GetDamageRate() > 0.0f && ground->GetDamageType() != 0) {
    // The rate is per second: 10 with a step of 0.05 costs 0.5. No source is given, so no
    // attacker's AIs are told.
    TakeDamage(ground->GetDamageRate() * step, ground->GetDamageType(), nullptr);
  }
}

namespace
{
// A squad member keeps the hit points it has even in its dead sequence: the
// game brings members back.
bool IsSquadMember(const CLayerPart* part)
{
  CClassInfo* member = CClassRegistry::Get().FindClass("CEntityOrvaneTeamMember");
  return member != nullptr && part->IsKindOf(member);
}
} // namespace

void CEntityDestructable::PrepareAfterLoad(CModel* model)
{
  if (model->GetHitPoints() <= 0.0f) {
    return;
  }
  if (CompareNoCase(GetCurrentSequenceName(), "dead") == 0 && GetHitPoints() > 0.0f && !IsSquadMember(this)) {
    SetCurrentDamage(model->GetHitPoints());
  }
  SetFlags(LayerPartHasHitPoints);
  CDeathBehaviorList& deaths = GetDeathBehaviorList();
  const char* suffix = model->GetNameSuffix();
  if (suffix == nullptr || deaths.GetDefinition(GetDeathType()) != deaths.GetDefinition(0)) {
    return;
  }
  const int own = deaths.Find((std::string(suffix) + " Default").c_str());
  if (own > 0) {
    SetDeathType(own);
  }
}
