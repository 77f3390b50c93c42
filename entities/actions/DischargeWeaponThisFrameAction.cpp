/*
 * Fires the weapon that the trigger part's inventory has in focus, one discharge per run. Execute
 * finds the item and its definition, calls Pay, and then takes one of two paths: Strike for a
 * definition with strike damage, or FireProjectile once for each shot. Both place their point
 * around the shooter's centre with Turn and QuantisedFacing, while a projectile flies along the
 * unrounded facing. The reuse delay, the sound and the notice follow only when the projectile path
 * ends without a failure.
 */
#include "entities/actions/DischargeWeaponThisFrameAction.h"

#include "core/FastMath.h"
#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityProjectile.h"
#include "entities/RadiusDamage.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "items/BatteryInventoryItem.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/CategoryList.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/messages/WeaponDischargedMessage.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CDischargeWeaponThisFrameAction, 4.0f, CPositionedAction)

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
// The reach of the discharge notice around the shooter.
constexpr float kNoticeHalfWidth = 500.0f;
} // namespace

void CDischargeWeaponThisFrameAction::DeclareProperties(CPropertyBuilder<CDischargeWeaponThisFrameAction>& p)
{
  p.Byte("Use Primary", &CDischargeWeaponThisFrameAction::m_usePrimary, 1);
  // Edited in degrees but held in radians, as the sine and cosine calls in FireProjectile take it;
  // a projectile description's shot angle stays in degrees until it is used.
  p.Float("Position/Fire Up Angle", &CDischargeWeaponThisFrameAction::m_fireUpAngle, 0.0f)
      .Unit("Degrees", DegreesUnitConverter());
  // Read only in FireProjectile, so a strike records no aim position on the shooter.
  p.Byte("Use This Pos To Aim", &CDischargeWeaponThisFrameAction::m_useThisPosToAim, 1);
}

// Leaves "Use This Pos To Aim" alone, so an action built in code keeps the default of 1.
void CDischargeWeaponThisFrameAction::SetParameters(float forward, float lateral, float height, bool usePrimary,
                                                    float fireUpAngle)
{
  SetOffsets(forward, lateral, height);
  m_usePrimary = usePrimary ? 1 : 0;
  m_fireUpAngle = fireUpAngle;
}

bool CDischargeWeaponThisFrameAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*)
{
  CInventory* inventory = triggerPart != nullptr ? triggerPart->GetInventory() : nullptr;
  if (inventory == nullptr) {
    SendDebugMessage("The object that you tried to use has no inventory.");
    return false;
  }
  // The inventory belongs to the trigger part but the shooter is its root, so the two may be
  // different parts.
  auto* shooter = dynamic_cast<CEntityCharacter*>(triggerPart->GetRoot());
  if (shooter == nullptr) {
    SendDebugMessage("The DischargeWeaponThisFrame Action should only be triggered by a Entity CEntityCharacter or "
                     "Higher");
    return false;
  }
  const int type = FindInventoryType(m_usePrimary != 0 ? "Primary" : "Secondary");
  // Without a focused item the definition stays null and the run ends before anything is paid.
  CInventoryItem* weapon = inventory->GetItem(inventory->GetFocusIndex(type));
  const CInventoryItemDefinition* definition = weapon != nullptr ? weapon->GetDefinition() : nullptr;
  if (definition == nullptr) {
    return false;
  }
  // Paid before the shot is tried: a false return further down gives nothing back.
  Pay(shooter, triggerPart, *definition);
  const float facing = triggerPart->GetFacing();
  if (layer == nullptr) {
    layer = shooter->GetLayer();
  }
  // Strike damage takes precedence over a projectile model and returns before the reuse delay, the
  // sound and the notice.
  if (definition->GetStrikeDamage() > 0.0f) {
    return Strike(layer, shooter, *definition, facing);
  }
  // Entry 0 names no projectile model: such a weapon fires nothing of its own.
  if (definition->GetProjectileModel() != 0) {
    // No projectile descriptions means one shot straight ahead from the plain offsets, and the
    // loop below runs zero times. With three descriptions this branch is skipped and the loop
    // fires three, each with its own angle and shift.
    if (definition->GetProjectileCount() == 0) {
      if (!FireProjectile(layer, shooter, *definition, facing, 0.0f, 0.0f, 0.0f)) {
        return false;
      }
    }
    for (std::uint32_t i = 0; i < definition->GetProjectileCount(); ++i) {
      const CProjectileInfo& info = definition->GetProjectile(i);
      // The first failure ends the run; shots already added to the layer stay there.
      if (!FireProjectile(layer, shooter, *definition, facing, info.GetShotAngle(), info.GetXOffset(),
                          info.GetYOffset())) {
        return false;
      }
    }
  }
  weapon->StartReuseDelay(triggerPart);
  shooter->PlaySound(definition->GetShotSound());
  CWeaponDischargedMessage message(shooter, shooter->GetCurrentTarget());
  shooter->SendMessageInRadius(message, kNoticeHalfWidth, kNoticeHalfWidth * CLayerPart::kInverseVerticalFactor,
                               LayerPartActive, 0, 0);
  return true;
}

// The category's index doubles as a bit number in the shooter's flags: index 3 tests mask 8. The
// range test has to come before the shift, because shifting by a negative count or by the full
// width of the type is undefined.
void CDischargeWeaponThisFrameAction::Pay(CEntityCharacter* shooter, CLayerPart* triggerPart,
                                          const CInventoryItemDefinition& definition)
{
  const int player = GetCategoryList().Find("Player");
  if (player < 0 || player >= CCategoryList::kMaxCategoryBits || (shooter->GetFlags() & (1u << player)) == 0) {
    return;
  }
  if (definition.UsesAmmunition()) {
    ConsumeInventoryItems(triggerPart, definition.GetAmmunition(), definition.GetRoundsNeeded());
  } else if (definition.GetEnergy() < 0.0f) {
    // The cost is stored as a negative number, so an energy of -5 consumes 5; without a battery
    // nothing is taken.
    if (CBatteryInventoryItem* battery = FindBatteryItem(triggerPart->GetInventory())) {
      battery->Consume(-definition.GetEnergy());
    }
  }
}

// Turns the facing into a rotation index and the index back into an angle, so facings that share a
// rotation give the same offset.
float CDischargeWeaponThisFrameAction::QuantisedFacing(CEntityCharacter* shooter, float facing)
{
  const CRotationSequence* sequence = shooter->GetCurrentSequence();
  if (sequence == nullptr) {
    return facing;
  }
  return sequence->GetAngleOfRotation(sequence->GetRotationForAngle(facing));
}

// The foreshortening comes after the rotation, so it acts on the vertical axis whatever the angle:
// forward 10 with lateral 0 gives about (10, 0) at angle 0 and about (0, 10 x the factor) at a
// quarter turn.
SFloatPair CDischargeWeaponThisFrameAction::Turn(float forward, float lateral, float angle)
{
  float sine = 0.0f;
  float cosine = 0.0f;
  FastSinCos(&sine, &cosine, angle);
  return SFloatPair{forward * cosine - lateral * sine,
                    (forward * sine + lateral * cosine) * CLayerPart::kInverseVerticalFactor};
}

// Succeeds whether or not the damage reached anything; the height offset plays no part here.
bool CDischargeWeaponThisFrameAction::Strike(CLayer* layer, CEntityCharacter* shooter,
                                             const CInventoryItemDefinition& definition, float facing)
{
  SFloatPair centre;
  shooter->GetCenter(centre);
  const SFloatPair turned = Turn(GetForwardPosition(), GetLateralPosition(), QuantisedFacing(shooter, facing));
  const SFloatPair point{centre.x + turned.x, centre.y + turned.y};
  ApplyRadiusDamage(layer, point, shooter, definition.GetStrikeDamageRadius(), definition.GetStrikeDamage(),
                    definition.GetStrikeDamageType(), shooter, false, CEntityDestructable::GetStaticClassInfo());
  return true;
}

// The new projectile belongs to this method until AddPart accepts it, so each failing exit deletes
// it.
bool CDischargeWeaponThisFrameAction::FireProjectile(CLayer* layer, CEntityCharacter* shooter,
                                                     const CInventoryItemDefinition& definition, float facing,
                                                     float shotAngle, float dx, float dy)
{
  CLayerPart* made =
      CreateEntityFromModel(definition.GetProjectileModel(), CEntityProjectile::GetStaticClassInfo(), shooter);
  auto* shot = dynamic_cast<CEntityProjectile*>(made);
  if (shot == nullptr) {
    delete made;
    SendDebugMessage("Could not fire weapon because the projectile model does not have a projectile entity type");
    return false;
  }
  if (layer == nullptr) {
    // Nowhere to fly: nothing is fired.
    delete shot;
    return false;
  }
  SFloatPair centre;
  shooter->GetCenter(centre);
  float forward = GetForwardPosition();
  float lateral = GetLateralPosition();
  // Recorded before dx and dy are added, so every shot of a volley stores the same plain offsets.
  if (m_useThisPosToAim != 0) {
    shooter->SetLastDischarge(SFloatPair{forward, lateral}, definition.GetDischargeSequence());
  }
  forward += dx;
  lateral += dy;
  const SFloatPair muzzleOffset = Turn(forward, lateral, QuantisedFacing(shooter, facing));
  const SFloatPair muzzle{centre.x + muzzleOffset.x, centre.y + muzzleOffset.y};
  // Uses the exact facing, not the quantised one of the muzzle, so the flight does not snap to the
  // drawn rotations. A shot angle of 30 degrees adds about 0.5236 radians.
  const float aim = facing + shotAngle * kDegreesToRadians;
  const float up = m_fireUpAngle;
  // The cosine shortens the horizontal part and the sine gives the upward part, so the launch
  // speed is the same at any elevation: at 60 degrees up, speed 100 becomes 50 across and about
  // 86.6 upward.
  const float upCosine = FastCos(up);
  const SFloatPair direction{FastCos(aim) * upCosine, FastSin(aim) * upCosine};
  // Rounded to the nearest whole height: 12 + 7.6 gives 20.
  const int height = static_cast<int>(std::lround(static_cast<float>(shooter->GetHeightInt()) + GetHeight()));
  shot->SetRenderingHeight(height);
  // The first motion step carries the shot from the shooter's centre to the muzzle.
  shot->MoveToward(centre);
  SFloatPair pending;
  shot->GetPendingPosition(pending);
  shot->SetPendingPosition(pending.x + muzzleOffset.x, pending.y + muzzleOffset.y);
  if (definition.GetShotFlash() != 0) {
    if (CGameContext* game = FindGameContext(layer, shooter)) {
      game->SpawnModelAt(layer, definition.GetShotFlash(), muzzle, height, false, aim);
    }
  }
  shot->SetSequence("Idle");
  shot->SetFacingAngle(aim);
  shot->SetFlags(LayerPartTriesToCollide);
  shot->ClearFlags(LayerPartStationary);
  if (!layer->AddPart(shot)) {
    delete shot;
    return false;
  }
  shot->Update(0.0f);
  CModel* model = shot->GetModel();
  // Without a model the speed is 0 and the shot has only the shooter's forward velocity, which is
  // added to the horizontal parts alone.
  const float speed = model != nullptr ? model->GetMaxVelocity() : 0.0f;
  SFloatPair carried;
  shooter->GetForwardVelocity(carried);
  shot->SetVelocity(
      SMotionVector{carried.x + speed * direction.x, carried.y + speed * direction.y, speed * FastSin(up)});
  // The projectile stands as the trigger part and the shooter as the instigator. The result is not
  // looked at, so the shot counts as fired either way.
  if (CAction* newShot = definition.GetNewShotAction()) {
    CAction::Run(newShot, layer, shot, nullptr, shooter, const_cast<CInventoryItemDefinition*>(&definition),
                 definition.GetNewShotActionField());
  }
  return true;
}
