// What the game's weapon actions ask of the game: the energy weapon's beam,
// whether a user is one of the current team, and keeping a player's
// inventory bar in step with the inventory of a member the player selected.

#include "game/Orvane.h"

#include "entities/EntityCharacter.h"
#include "entities/PulvarShot.h"
#include "entities/actions/PositionedAction.h"
#include "game/players/GamePlayerTable.h"
#include "items/Inventory.h"
#include "items/orvane/ItemUse.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"
#include "scripting/orvane/ShootEnergyWeaponAction.h"

namespace
{
// The game that runs the part's layer; none when it is not this game's.
COrvane* GameOf(CLayerPart* part)
{
  return part != nullptr ? dynamic_cast<COrvane*>(FindGameContext(part->GetLayer(), part)) : nullptr;
}

int FireShotOfPartsGame(CLayerPart* user, COrvaneWeaponInventoryItem* weapon, const SFloatPair& target,
                        CPositionedAction* action)
{
  COrvane* game = GameOf(user);
  return game != nullptr ? game->FireWeaponShot(user, weapon, target, action) : 0;
}

void RefreshFocusOfSelectingPlayer(CLayerPart* holder)
{
  auto* character = dynamic_cast<CEntityCharacter*>(holder);
  COrvane* game = GameOf(holder);
  if (character == nullptr || game == nullptr) {
    return;
  }
  const int player = game->GetOrvaneSaveData().GetSelections().FindSelectingPlayer(holder);
  if (player < 0) {
    return;
  }
  int definition = game->GetRoles().GetPlayers().GetInventoryFocus(player);
  CInventory& inventory = character->GetInventoryObject();
  const int index = definition >= 0 ? inventory.FindIndexByDefinition(definition) : -1;
  if (index < 0) {
    definition = -1;
  }
  inventory.SetCurrentIndex(index);
  game->GetRoles().GetPlayers().RefreshSelectedInventory(player, definition);
}

const bool kWeaponShotRegistered = (SetWeaponShotFunction(&FireShotOfPartsGame), true);
const bool kFocusRefresherRegistered = (SetHolderInventoryFocusRefresher(&RefreshFocusOfSelectingPlayer), true);
} // namespace

int COrvane::FireWeaponShot(CLayerPart* user, COrvaneWeaponInventoryItem* weapon, const SFloatPair& target,
                            CPositionedAction* action)
{
  CLayer* layer = user != nullptr ? user->GetLayer() : nullptr;
  if (layer == nullptr || action == nullptr) {
    return 0;
  }
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(weapon);
  SFloatPair start;
  action->GetWorldPoint(user, start, definition != nullptr ? definition->GetDischargeSequence() : nullptr);
  SFloatPair aim = target;
  if (user->GetCurrentTarget() == nullptr) {
    aim.y -= action->GetHeight();
  }
  SFloatPair centre;
  user->GetCenter(centre);
  const SFloatPair direction = COrvaneItemUse::AimShotDirection(start, aim, centre, user->GetFacing());
  SShotLook look;
  look.height = action->GetHeight();
  if (const auto* energy = dynamic_cast<const CShootEnergyWeaponAction*>(action)) {
    look.outsideColor = energy->GetOutsideColor();
    look.middleColor = energy->GetMiddleColor();
  }
  CPulvarShot* shot = FireWeaponShot(layer, user, weapon, start, direction, look);
  if (shot == nullptr) {
    return 0;
  }
  // The beam reaches as far as the weapon strikes.
  shot->SetMaxLength(weapon != nullptr ? weapon->GetStrikeRadius() : 0.0f);
  const int sound = weapon != nullptr ? weapon->GetShotSound() : 0;
  user->PlaySound(sound);
  return sound != 0 ? 1 : 0;
}
