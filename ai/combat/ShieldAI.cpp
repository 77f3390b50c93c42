/*
 * Filters the damage that reaches the owner through one level per damage type, and drives a render
 * effect that shows it. FilterDamage raises the level of the incoming type and passes the new
 * value to ShareAdaptation, which writes it into the matching shields of the layer. Update and
 * OnCollide both go through AttachEffect first, so the effect is listed with the entity before it
 * is advanced or turned. The entity holding it is remembered in a weak reference, which Notify and
 * the destructor use to take the effect out again.
 */
#include "ai/combat/ShieldAI.h"

#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "core/TempList.h"
#include "kernel/CategoryList.h"
#include "kernel/DefinitionLists.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/map/ModelRenderEffect.h"
#include "rules/DamageTypeDefinition.h"

IMPLEMENT_PERSISTENT(CShieldAI, 1.0f, CLayerPartAI)

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kRepeatedTypeStep = 0.33f;
constexpr float kOtherTypeStep = 0.2f;

CArrayProperty& LevelsDescriptor()
{
  // Looked up once and kept. The name must stay that of the array in DeclareProperties, written
  // without its "Debug/" group, as the pointer is used directly.
  static auto* descriptor =
      static_cast<CArrayProperty*>(CShieldAI::GetStaticClassInfo()->FindProperty("Adaptation Level List"));
  return *descriptor;
}
} // namespace

void CShieldAI::DeclareProperties(CPropertyBuilder<CShieldAI>& p)
{
  p.Object("Render Effect", &CShieldAI::m_renderEffect, CModelRenderEffect::GetStaticClassInfo(),
           CModelRenderEffect::GetStaticClassInfo());
  p.Flags("Who To Adapt/Who To Adapt", &CShieldAI::m_whoToAdapt, &GetCategoryList());
  p.Enum("Debug/Last Damage Type", &CShieldAI::m_lastDamageType, &GetDamageTypeList);
  p.WeakRef("Who Attached", &CShieldAI::m_whoAttached, CEntityBase::GetStaticClassInfo());
  p.Array("Debug/Adaptation Level List", &CShieldAI::m_levels, FloatElement("Debug/Adaptation Level Entry"));
}

CShieldAI::~CShieldAI()
{
  // Runs before the members are destroyed, so the entity no longer lists the effect when the
  // effect goes.
  Detach(true);
}

CModelRenderEffect* CShieldAI::GetRenderEffect() const
{
  return m_renderEffect.Get();
}

CEntityBase* CShieldAI::GetWhoAttached() const
{
  return m_whoAttached.Get();
}

float CShieldAI::GetAdaptationLevel(int damageType) const
{
  const int index = LevelIndex(damageType);
  // Reading does not grow the list, so a type that has no entry yet gives 0.
  return static_cast<std::uint32_t>(index) < m_levels.GetCount() ? m_levels[static_cast<std::uint32_t>(index)] : 0.0f;
}

int CShieldAI::LevelIndex(int damageType)
{
  const int count = GetDamageTypeList()->GetCount();
  return damageType >= 0 && damageType < count ? damageType : 0;
}

void CShieldAI::GrowLevels(int index)
{
  // Index 3 needs four entries: a list of one is resized to 4, and entries 1 to 3 are set to 0. A
  // list that is long enough keeps its values.
  const auto wanted = static_cast<std::uint32_t>(index) + 1;
  if (m_levels.GetCount() < wanted) {
    const std::uint32_t old = m_levels.GetCount();
    LevelsDescriptor().Resize(PropertyTarget(this), wanted);
    for (std::uint32_t i = old; i < wanted; ++i) {
      m_levels[i] = 0.0f;
    }
  }
}

void CShieldAI::Detach(bool leaveList)
{
  CEntityBase* entity = m_whoAttached.Get();
  if (entity == nullptr) {
    return;
  }
  if (m_renderEffect) {
    entity->RemoveRenderEffect(m_renderEffect.Get());
  }
  if (leaveList) {
    m_whoAttached.Clear();
  }
}

void CShieldAI::AttachEffect(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityBase*>(owner);
  CModelRenderEffect* shimmer = m_renderEffect.Get();
  if (shimmer == nullptr || entity == nullptr) {
    return;
  }
  const CClassInfo* effectClass = CModelRenderEffect::GetStaticClassInfo();
  // Update calls this each time, so the search keeps the effect from being added twice. Reset and
  // the new reference belong to a fresh attachment only.
  for (CRenderEffect* effect = entity->FindFirstRenderEffect(effectClass); effect != nullptr;
       effect = entity->FindNextRenderEffect(effect, effectClass)) {
    if (effect == shimmer) {
      return;
    }
  }
  entity->AddRenderEffect(shimmer);
  shimmer->Reset();
  m_whoAttached.Set(entity);
}

void CShieldAI::Update(CLayerPart* owner, float step)
{
  if (CModelRenderEffect* shimmer = m_renderEffect.Get()) {
    AttachEffect(owner);
    shimmer->Update(step);
  }
}

void CShieldAI::OnCollide(CLayerPart* owner, CLayerPart*, const SFloatPair& contactPoint, const SFloatPair&, float)
{
  AttachEffect(owner);
  CModelRenderEffect* shimmer = m_renderEffect.Get();
  if (shimmer == nullptr || owner == nullptr) {
    return;
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  float angle = FastAtan2(contactPoint.y - centre.y, contactPoint.x - centre.x);
  // Brings the angle into the range from 0 up to, but not including, a full turn: -1.57 becomes
  // about 4.71. The second test catches a tiny negative angle whose sum rounds to exactly a full
  // turn.
  if (angle < 0.0f) {
    angle += kTwoPi;
  }
  if (angle >= kTwoPi) {
    angle -= kTwoPi;
  }
  shimmer->SetAngle(angle);
}

float CShieldAI::FilterDamage(CLayerPart* owner, float amount, int damageType)
{
  const int index = LevelIndex(damageType);
  GrowLevels(index);
  const CDamageTypeDefinition* definition = GetDamageTypeDefinition(index);
  // Without a definition nothing says the damage may be reduced: it passes.
  if (definition == nullptr || definition->IsUnavoidable()) {
    return amount;
  }
  // Without a render effect the shield does not adapt: the damage passes and the level stays as it
  // was.
  CModelRenderEffect* shimmer = m_renderEffect.Get();
  if (shimmer == nullptr) {
    return amount;
  }
  float& level = m_levels[static_cast<std::uint32_t>(index)];
  if (level >= 1.0f) {
    shimmer->Restart();
    return 0.0f;
  }
  // The hit that raises a level still passes in full. With another type hit last, a new type goes
  // 0.2, 0.53, 0.86, 1.19, so four hits in a row get through and the fifth is absorbed. The last
  // type starts as 0, so a first hit of type 0 already counts as repeated.
  level += index == m_lastDamageType ? kRepeatedTypeStep : kOtherTypeStep;
  m_lastDamageType = index;
  ShareAdaptation(owner, level, index);
  return amount;
}

void CShieldAI::ShareAdaptation(CLayerPart* owner, float level, int damageType)
{
  CLayer* layer = owner != nullptr ? owner->GetLayer() : nullptr;
  if (layer == nullptr) {
    return;
  }
  const int index = LevelIndex(damageType);
  CTempList parts;
  BorrowTempList(parts);
  // The mask picks the parts, and those without a shield AI are passed over. The level replaces
  // the one held there, while each shield keeps its own last damage type.
  layer->QueryParts(*parts, nullptr, ShapeKindShape, m_whoToAdapt, 0, 0);
  for (std::uint32_t i = 0; i < parts->GetCount(); ++i) {
    auto* part = parts->GetPartAs<CLayerPart>(i);
    if (auto* shield = dynamic_cast<CShieldAI*>(part->FindAI(CShieldAI::GetStaticClassInfo(), false))) {
      shield->GrowLevels(index);
      shield->m_levels[static_cast<std::uint32_t>(index)] = level;
    }
  }
}

void CShieldAI::Notify(CPersistentObject* sender, const char* text)
{
  CEntityBase* entity = m_whoAttached.Get();
  // Both notices take the effect off the entity while the pointer can still be used; they differ
  // only in how the reference is given up.
  if (entity != nullptr && sender == entity && (EqualsNoCase(text, "Delete") || EqualsNoCase(text, "Died"))) {
    if (m_renderEffect) {
      entity->RemoveRenderEffect(m_renderEffect.Get());
    }
    if (EqualsNoCase(text, "Died")) {
      m_whoAttached.Clear();
    } else {
      // The entity goes with its listener list.
      m_whoAttached.DropOnNotice(sender, text);
    }
    return;
  }
  CLayerPartAI::Notify(sender, text);
}
