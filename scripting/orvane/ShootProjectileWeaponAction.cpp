/*
 * Fires one projectile from the weapon the user has just discharged. Execute makes the noise,
 * finds the weapon, works out the angle and passes both to SpawnProjectile, then plays the sound
 * and sends the discharge message. SpawnProjectile builds the projectile, places it, adds it to
 * the layer, and only then lets Launch set its velocity. Until the layer accepts the projectile,
 * this code owns it and must delete it on failure.
 */
#include "scripting/orvane/ShootProjectileWeaponAction.h"

#include "ai/orvane/IgnoreParentAI.h"
#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityProjectile.h"
#include "graphics/Model.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/WeaponDischargedMessage.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CShootProjectileWeaponAction, 5.0f, COrvanePositionedAction)

void CShootProjectileWeaponAction::DeclareProperties(CPropertyBuilder<CShootProjectileWeaponAction>& p)
{
  p.LegacyName("CShootAmmoWeaponAction");
}

bool CShootProjectileWeaponAction::Execute(CLayer* layer, CLayerPart*, CLayerPartAI*, CLayerPart* instigator)
{
  MakeNoise(layer, instigator);
  COrvaneWeaponInventoryItem* weapon = FindDischargedWeapon(instigator);
  if (weapon == nullptr) {
    return false;
  }
  // The returned projectile is not looked at: the sound and the message below belong to the
  // discharge, not to the shot in flight.
  SpawnProjectile(layer, instigator, weapon, AimAngle(instigator));
  instigator->PlaySound(weapon->GetShotSound());
  CWeaponDischargedMessage discharged(instigator, instigator->GetCurrentTarget());
  instigator->SendMessageInRadius(discharged, kDischargeHearingHalfWidth, -1.0f, LayerPartActive, 0, 0);
  return true;
}

float CShootProjectileWeaponAction::AimAngle(CLayerPart* user) const
{
  const SFloatPair* aimOffset = user->GetWeaponOffset();
  if (const CLayerPart* target = user->GetCurrentTarget()) {
    return user->GetBearingToPart(target, aimOffset, 1.0f);
  }
  SFloatPair point = *user->GetTargetingPoint();
  // Subtracting moves the point up: a height of 20 turns y 300 into 280. Only the local copy
  // changes, and an aim at a current target does not pass through here.
  point.y -= GetHeight();
  return user->GetBearingTo(point, aimOffset, 1.0f);
}

CEntityProjectile* CShootProjectileWeaponAction::CreateProjectile(CLayerPart* user, COrvaneWeaponInventoryItem* item)
{
  CLayerPart* part = CreateEntityFromModel(item->GetProjectileModel(), CEntityProjectile::GetStaticClassInfo(), user);
  auto* projectile = dynamic_cast<CEntityProjectile*>(part);
  if (projectile == nullptr) {
    // The model made another kind of entity, or nothing. Such a part is in no layer yet, so it is
    // released here; deleting null does nothing.
    delete part;
    if (CGameApplication* application = GetApplication()) {
      application->PrintMessage(COrvaneWeaponInventoryItem::kNoProjectileEntity);
    }
  }
  return projectile;
}

void CShootProjectileWeaponAction::Launch(CEntityProjectile* projectile, CLayerPart* user, float angle)
{
  const CModel* model = projectile->GetModel();
  // Without a model the shot has no speed of its own and moves only with what it takes over from
  // the user.
  const float speed = model != nullptr ? model->GetMaxVelocity() : 0.0f;
  // The shooter's own motion carries on into the shot.
  SFloatPair carried{0.0f, 0.0f};
  if (const auto* mover = dynamic_cast<const CEntityMovable*>(user)) {
    mover->GetDirection(carried);
  }
  // With speed 400, angle 0 and a carried motion of (0, 30) the velocity becomes (400, 30), so a
  // moving shooter's shot drifts off the aimed angle.
  projectile->SetVelocity(std::cos(angle) * speed + carried.x, std::sin(angle) * speed + carried.y);
}

CLayerPart* CShootProjectileWeaponAction::SpawnProjectile(CLayer* layer, CLayerPart* user,
                                                          COrvaneWeaponInventoryItem* item, float angle)
{
  COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(item);
  // The definition is checked before anything is created, because the muzzle point and the new
  // shot action further down are both read from it.
  CEntityProjectile* projectile = definition != nullptr && user != nullptr ? CreateProjectile(user, item) : nullptr;
  if (projectile == nullptr) {
    return nullptr;
  }
  projectile->AddAI(new CIgnoreParentAI());
  SFloatPair muzzle;
  GetWorldPoint(user, muzzle, definition->GetDischargeSequence());
  SFloatPair centre;
  user->GetCenter(centre);
  // The user's height plus the action's own, rounded to the nearest whole number: 40 and 12.6 give
  // 53. The flash uses the same value, so it is drawn level with the projectile.
  const int height = static_cast<int>(std::lround(static_cast<float>(user->GetHeightInt()) + GetHeight()));
  projectile->SetRenderingHeight(height);
  // Placed at the user's centre, the first motion step sweeps it out to the
  // muzzle, so a wall between the two stops it.
  projectile->SetPosition(centre.x, centre.y);
  projectile->SetPendingPosition(muzzle.x, muzzle.y);
  CGameContext* game = FindGameContext(layer, user);
  if (item->GetShotFlash() != 0 && game != nullptr) {
    game->SpawnModelAt(layer, item->GetShotFlash(), muzzle, height, true, angle);
  }
  projectile->SetSequence("Idle");
  projectile->SetFacingAngle(angle);
  projectile->SetFlags(LayerPartTriesToCollide);
  projectile->ClearFlags(LayerPartStationary);
  // A projectile the layer did not take still belongs to this method.
  if (layer == nullptr || !layer->AddPart(projectile)) {
    delete projectile;
    return nullptr;
  }
  // Both calls use a step of zero and come before Launch, so no flight time passes here and the
  // projectile has no launch velocity yet.
  projectile->PreUpdate(0.0f);
  projectile->Update(0.0f);
  Launch(projectile, user, angle);
  // Runs last, when the projectile is in the layer and has its velocity. The action gets the
  // projectile as its trigger part and the shooter as its instigator.
  if (CAction* newShot = definition->GetNewShotAction()) {
    CAction::Run(newShot, layer, projectile, nullptr, user, definition, definition->GetNewShotActionField());
  }
  return projectile;
}
