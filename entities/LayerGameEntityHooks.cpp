// The layer game's hooks into the entity kinds (world/LayerGameHooks.h): the
// short-lived entity of an effect and the kinds' net messages.

#include "entities/EntityAnimated.h"
#include "entities/EntityAnimatedLine.h"
#include "entities/EntityOverlayWalking.h"
#include "world/LayerGameHooks.h"

namespace
{
// The caller receives the new entity and has to place it in a layer itself; nothing here does so.
CEntityBase* MakeTemporaryEntity(const STemporaryEntity& spec)
{
  auto* entity = new CEntityAnimated();
  // The defaults go in first, so that the values of the spec are laid over them and not the other
  // way round.
  entity->ResetProperties();
  entity->SetCreatedBy(spec.creator);
  entity->SetPosition(spec.x, spec.y);
  entity->SetRenderingHeight(spec.height);
  // Set before the sequence is requested below, because sequence names are looked up in a model.
  entity->SetModel(spec.model);
  entity->ClearFlags(LayerPartStationary | LayerPartCollideable);
  entity->SetFacingAngle(spec.facing);
  entity->PlaySequenceThenDelete("Idle", 1.0f);
  return entity;
}

void RegisterAnimatedEntityMessages(CNetPacket& hostToPlayer)
{
  CEntityAnimated::RegisterNetMessage(hostToPlayer);
  CEntityAnimatedLine::RegisterNetMessage(hostToPlayer);
}

void RegisterOverlayMessages(CNetPacket& hostToPlayer)
{
  CEntityOverlayWalking::RegisterNetMessage(hostToPlayer);
}

// Initializing this constant runs the lambda during static initialization, which fills the three
// hooks. The layer game can then create these entities and register their messages through
// function pointers, without naming the entity classes.
const bool kLayerGameEntityHooksSet = [] {
  SLayerGameHooks& hooks = GetLayerGameHooks();
  hooks.makeTemporaryEntity = &MakeTemporaryEntity;
  hooks.registerAnimatedEntityMessages = &RegisterAnimatedEntityMessages;
  hooks.registerOverlayMessages = &RegisterOverlayMessages;
  return true;
}();
} // namespace
