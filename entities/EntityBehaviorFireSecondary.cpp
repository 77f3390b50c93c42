/*
 * Launches the projectile of the character's focused secondary item and charges the character for
 * it. Begin leaves the stack and calls Fire, which either throws the item or hands an unusable one
 * to the base class's dry fire. Throw keeps a fixed order: the projectile enters the layer, the
 * reuse delay starts, the cost is paid, and the definition's shot action runs last with the
 * projectile as an argument.
 */
#include "entities/EntityBehaviorFireSecondary.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityProjectile.h"
#include "items/BatteryInventoryItem.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/Action.h"
#include "kernel/Layer.h"

IMPLEMENT_PERSISTENT(CEntityBehaviorFireSecondary, 1.0f, CEntityBehaviorFireWeapon)

void CEntityBehaviorFireSecondary::DeclareProperties(CPropertyBuilder<CEntityBehaviorFireSecondary>&) {}

bool CEntityBehaviorFireSecondary::Begin(CEntityAnimated* entity)
{
  auto* character = dynamic_cast<CEntityCharacter*>(entity);
  if (character == nullptr) {
    return false;
  }
  // Deleted by the stack only after Begin returned: it stays the owner of
  // the shot action.
  character->GetBehaviorStack().Pop(character);
  Fire(character);
  return true;
}

void CEntityBehaviorFireSecondary::Fire(CEntityCharacter* character)
{
  const int type = FindInventoryType("Secondary");
  CInventory& inventory = character->GetInventoryObject();
  CInventoryItem* item = inventory.GetItem(inventory.GetFocusIndex(type));
  if (!character->CanUseItemObject(item)) {
    DryFire(character, type);
    return;
  }
  // An item without a definition is neither thrown nor dry fired.
  if (CInventoryItemDefinition* definition = item->GetDefinition()) {
    Throw(character, *item, *definition);
  }
}

void CEntityBehaviorFireSecondary::Throw(CEntityCharacter* character, CInventoryItem& item,
                                         CInventoryItemDefinition& definition)
{
  CLayerPart* projectile = LaunchProjectile(character, definition);
  if (projectile == nullptr) {
    return;
  }
  item.StartReuseDelay(character);
  Pay(character, definition);
  if (CAction* action = definition.GetNewShotAction()) {
    CAction::Run(action, character->GetLayer(), projectile, nullptr, character, &definition,
                 definition.GetNewShotActionField());
  }
}

CLayerPart* CEntityBehaviorFireSecondary::LaunchProjectile(CEntityCharacter* character,
                                                           const CInventoryItemDefinition& definition)
{
  CLayer* layer = character->GetLayer();
  // A definition whose projectile model is 0 launches nothing, and Throw then stops before the
  // reuse delay and the payment.
  if (layer == nullptr || definition.GetProjectileModel() == 0) {
    return nullptr;
  }
  CLayerPart* projectile =
      CreateEntityFromModel(definition.GetProjectileModel(), CEntityProjectile::GetStaticClassInfo(), character);
  if (projectile == nullptr) {
    return nullptr;
  }
  SFloatPair center;
  character->GetCenter(center);
  projectile->SetPosition(center.x, center.y);
  // Only a CEntityProjectile gets the sequence and the thrower's velocity; another kind of part is
  // still placed at the centre and added to the layer.
  if (auto* shot = dynamic_cast<CEntityProjectile*>(projectile)) {
    shot->SetSequence("Idle");
    shot->SetVelocity(*character->GetVelocityRecord());
  }
  projectile->SetFlags(LayerPartTriesToCollide);
  projectile->ClearFlags(LayerPartStationary);
  // Until the layer accepts the projectile this method owns it, so a refusal has to delete it
  // here.
  if (!layer->AddPart(projectile)) {
    delete projectile;
    return nullptr;
  }
  return projectile;
}

void CEntityBehaviorFireSecondary::Pay(CEntityCharacter* character, const CInventoryItemDefinition& definition)
{
  // Ammunition comes first: a definition that uses it never draws on the battery. Otherwise a
  // negative energy is the cost, so -5 consumes 5 from the battery, while zero or more costs
  // nothing. A character without a battery item pays nothing.
  if (definition.UsesAmmunition()) {
    ConsumeInventoryItems(character, definition.GetAmmunition(), definition.GetRoundsNeeded());
  } else if (definition.GetEnergy() < 0.0f) {
    if (CBatteryInventoryItem* battery = FindBatteryItem(character->GetInventory())) {
      battery->Consume(-definition.GetEnergy());
    }
  }
}
