/*
 * Fires an entity's primary weapon at its current target and sees the discharge sequence through.
 * Update either advances a held sequence or, with none held, tries to fire. It returns false even
 * in the step that starts a sequence, so HoldsSequence is what tells a caller that one is under
 * way.
 */
#include "entities/ShootEntityBehavior.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/actions/DischargeWeaponThisFrameAction.h"
#include "graphics/Color.h"
#include "graphics/Model.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/AIBase.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CShootEntityBehavior, 1.0f, CEntityBehavior)

void CShootEntityBehavior::DeclareProperties(CPropertyBuilder<CShootEntityBehavior>& p)
{
  p.Object("Play Sequence", &CShootEntityBehavior::m_playSequence,
           CEntityBehaviorPlaySequenceOnce::GetStaticClassInfo());
}

CShootEntityBehavior::CShootEntityBehavior() = default;
CShootEntityBehavior::~CShootEntityBehavior() = default;

bool CShootEntityBehavior::HoldsSequence() const
{
  return m_playSequence.Get() != nullptr;
}

bool CShootEntityBehavior::Update(float step, CEntityAnimated* entity)
{
  if (CEntityBehaviorPlaySequenceOnce* playing = m_playSequence.Get()) {
    if (playing->Update(step, entity)) {
      return true;
    }
    // End needs the behaviour while it is still held. No shot is tried in this step; the next
    // Update does that.
    playing->End(entity);
    m_playSequence.Reset(nullptr);
    return false;
  }
  TryToFire(entity);
  return false;
}

void CShootEntityBehavior::TryToFire(CEntityAnimated* entity)
{
  CInventory* inventory = entity->GetInventory();
  const int type = FindInventoryType("Primary");
  CInventoryItem* item = inventory != nullptr ? inventory->GetItem(inventory->GetFocusIndex(type)) : nullptr;
  CLayerPart* target = entity->GetCurrentTarget();
  if (item == nullptr || item->GetReuseDelay() > 0.0f || target == nullptr) {
    return;
  }
  const CInventoryItemDefinition* definition = item->GetDefinition();
  const float bearing = entity->GetRelativeBearingToPart(target, entity->GetWeaponOffset(), 1.0f);
  // The limit applies to either side: with 0.2, bearings between -0.2 and 0.2 fire. A bearing that
  // is not a number holds fire.
  if (definition == nullptr || !(std::fabs(bearing) < definition->GetMaxShootAngle())) {
    return;
  }
  Shoot(entity, item->GetDischargeSequence(entity));
  // The delay runs from the start of the shot, not from the end of its sequence.
  item->StartReuseDelay(entity);
}

void CShootEntityBehavior::Shoot(CEntityAnimated* entity, const char* sequenceName)
{
  const CModel* model = entity->GetModel();
  // A model without the sequence still shoots, only without the animation.
  if (model == nullptr || model->FindSequence(sequenceName) < 0) {
    DischargeAtOnce(entity);
    return;
  }
  CEntityBehavior* play = CreatePlaySequenceOnceBehavior(entity, sequenceName, 1.0f, "Idle", 0.0f);
  // The cast is unchecked and relies on the factory making exactly this type.
  m_playSequence.Reset(static_cast<CEntityBehaviorPlaySequenceOnce*>(play));
  if (play != nullptr) {
    play->Begin(entity);
  }
}

void CShootEntityBehavior::DischargeAtOnce(CEntityAnimated* entity)
{
  // The action lives on the stack, so nothing may keep a pointer to it after the call.
  CDischargeWeaponThisFrameAction discharge;
  discharge.ResetProperties();
  discharge.SetParameters(0.0f, 0.0f, 0.0f, true, 0.0f);
  CAction::RunForObject(&discharge, entity->GetLayer(), entity, nullptr, nullptr, this);
}

void CShootEntityBehavior::DrawDebug(CEntityAnimated* entity, CFrameInterface* frame)
{
  DrawShootAngle(entity, frame);
}

void CShootEntityBehavior::DrawShootAngle(CEntityAnimated* entity, CFrameInterface* frame)
{
  const CInventory* inventory = entity->GetInventory();
  const CInventoryItemDefinition* definition =
      inventory != nullptr ? inventory->GetFocusedDefinition(FindInventoryType("Primary")) : nullptr;
  if (definition == nullptr) {
    return;
  }
  SFloatPair centre;
  entity->GetCenter(centre);
  const float angle = definition->GetMaxShootAngle();
  // The arc shows the limit TryToFire tests, but is drawn around the entity's centre, while the
  // bearing is taken from the weapon offset.
  CAIBase::DrawArc(frame, centre, 1000.0f, 1.0f, CColor(255, 40, 40, 255), entity->GetFacing() - angle,
                   entity->GetFacing() + angle);
}
