/*
 * Fires an energy weapon through a function held in a pointer shared by all these actions.
 * SetWeaponShotFunction must run before the first shot; until then Execute still makes its noise
 * and answers true, but no beam is requested.
 */
#include "scripting/orvane/ShootEnergyWeaponAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimatedLine.h"
#include "graphics/ColorProperty.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CShootEnergyWeaponAction, 4.0f, COrvanePositionedAction)

namespace
{
WeaponShotFunction g_fireWeaponShot = nullptr;
} // namespace

void SetWeaponShotFunction(WeaponShotFunction fire)
{
  g_fireWeaponShot = fire;
}

WeaponShotFunction GetWeaponShotFunction()
{
  return g_fireWeaponShot;
}

void CShootEnergyWeaponAction::DeclareProperties(CPropertyBuilder<CShootEnergyWeaponAction>& p)
{
  p.LegacyName("CShootWeaponAction");
  AddColorProperty(p, "Outside Color", &CShootEnergyWeaponAction::m_outsideColor,
                   &CEntityAnimatedLine::DefaultOutsideColor());
  AddColorProperty(p, "Middle Color", &CShootEnergyWeaponAction::m_middleColor,
                   &CEntityAnimatedLine::DefaultMiddleColor());
}

bool CShootEnergyWeaponAction::Execute(CLayer* layer, CLayerPart*, CLayerPartAI*, CLayerPart* instigator)
{
  // Comes before the weapon lookup, so the noise is made even when no weapon is found and the
  // action fails.
  MakeNoise(layer, instigator);
  COrvaneWeaponInventoryItem* weapon = FindDischargedWeapon(instigator);
  if (weapon == nullptr) {
    return false;
  }
  // A copy of the user's targeting point, so that writing the current target's centre over it
  // leaves the user's own point unchanged.
  SFloatPair target = *instigator->GetTargetingPoint();
  if (CLayerPart* aimedAt = instigator->GetCurrentTarget()) {
    aimedAt->GetCenter(target);
  }
  if (g_fireWeaponShot != nullptr) {
    g_fireWeaponShot(instigator, weapon, target, this);
  }
  return true;
}
