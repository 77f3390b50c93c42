/*
 * Turns an arriving animated entity to the spawn part's facing and counts the calls.
 */
#include "scripting/SpawnPointAI.h"
#include "entities/EntityAnimated.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityBase.h"

IMPLEMENT_PERSISTENT(CSpawnPointAI, 1.0f, CAIBase)

void CSpawnPointAI::DeclareProperties(CPropertyBuilder<CSpawnPointAI>&) {}

void CSpawnPointAI::Spawn(CLayerPart* spawnPart, CLayerPart* placedPart)
{
  // Counted before the checks, so a null or non-animated part raises the count too.
  ++m_spawnCount;
  auto* animated = dynamic_cast<CEntityAnimated*>(placedPart);
  if (spawnPart != nullptr && animated != nullptr) {
    animated->SetFacingAngle(spawnPart->GetFacing());
  }
}
