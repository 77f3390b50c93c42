/*
 * Takes a unit direction, either the caller's or a random one, and scales it by a drawn radius,
 * with y flattened by the disk's ratio.
 */
#include "ai/particles/SphereParticleStartPositionType.h"

#include "core/PropertyBuilder.h"
#include "core/Random.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CSphereParticleStartPositionType, 1.0f, CDiskParticleStartPositionType)

void CSphereParticleStartPositionType::DeclareProperties(CPropertyBuilder<CSphereParticleStartPositionType>&) {}

void CSphereParticleStartPositionType::GetStartOffset(SVector3& offset, const SVector3& direction)
{
  SVector3 unit = direction;
  // With a cone angle in use the caller's direction is kept as it is and no direction is drawn.
  if (!UsesConeAngle()) {
    CRandom& random = GetSharedFloatRandom();
    // Drawn in this order: the data's shapes were seen with it.
    unit.z = random.RandomFloat(-1.0f, 1.0f);
    unit.y = random.RandomFloat(-1.0f, 1.0f);
    unit.x = random.RandomFloat(-1.0f, 1.0f);
    const float length = std::sqrt(unit.x * unit.x + unit.y * unit.y + unit.z * unit.z);
    // A draw at the cube's exact centre has no direction; it stays zero, which avoids a division
    // by zero and gives a zero offset.
    if (length != 0.0f) {
      unit = SVector3{unit.x / length, unit.y / length, unit.z / length};
    }
  }
  const float radius = DrawRadius();
  // Unit (0.6, 0.8, 0) with radius 10 and ratio 0.5 gives (6, 4, 0).
  offset = SVector3{unit.x * radius, unit.y * radius * GetYToXRatio(), unit.z * radius};
}
