/*
 * Asks the entity's game context for a map restart when the behaviour begins; without an entity or
 * a context it does nothing and still reports success.
 */
#include "entities/EntityBehaviorRestartMap.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/GameContext.h"

IMPLEMENT_PERSISTENT(CEntityBehaviorRestartMap, 1.0f, CEntityBehavior)

void CEntityBehaviorRestartMap::DeclareProperties(CPropertyBuilder<CEntityBehaviorRestartMap>&) {}

bool CEntityBehaviorRestartMap::Begin(CEntityAnimated* entity)
{
  if (CGameContext* game = entity != nullptr ? entity->GetGameContext() : nullptr) {
    game->RequestRestartMap();
  }
  return true;
}
