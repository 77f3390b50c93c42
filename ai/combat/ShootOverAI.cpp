/*
 * Answers the collision question with false for a mover that CShotAI::IsShot accepts, so shots
 * pass while other movers are stopped.
 */
#include "ai/combat/ShootOverAI.h"

#include "ai/combat/ShotAI.h"
#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CShootOverAI, 2.0f, CFlyweightLayerPartAI)

void CShootOverAI::DeclareProperties(CPropertyBuilder<CShootOverAI>&) {}

bool CShootOverAI::AllowCollision(CLayerPart*, CLayerPart* mover, CSegment2D*)
{
  return mover == nullptr || !CShotAI::IsShot(mover);
}
