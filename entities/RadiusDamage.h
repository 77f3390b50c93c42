#pragma once
// Radius damage: an explosion's damage to the parts around a point, falling
// linearly from its full value at the centre to nothing at the radius.

#include "core/ScalarProperties.h"

class CClassInfo;
class CLayer;
class CLayerPart;

// Every Active part of the class (destructable entities take damage) in the
// layer's grid whose distance from the centre, vertical differences scaled
// by the vertical distance factor, is within the radius takes
// centreDamage - d * centreDamage / radius of the type from the source;
// with needsLineOfSight only the parts in clear line. The excluded part
// takes none.
void ApplyRadiusDamage(CLayer* layer, const SFloatPair& centre, CLayerPart* excluded, float radius, float centreDamage,
                       int damageType, CLayerPart* source, bool needsLineOfSight, const CClassInfo* classInfo);
