/*
 * Writes a zero offset whatever the direction, draws no random number and adds no properties of
 * its own.
 */
#include "ai/particles/PointParticleStartPositionType.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CPointParticleStartPositionType, 1.0f, CParticleStartPositionType)

void CPointParticleStartPositionType::DeclareProperties(CPropertyBuilder<CPointParticleStartPositionType>&) {}

void CPointParticleStartPositionType::GetStartOffset(SVector3& offset, const SVector3&)
{
  offset = SVector3{};
}
