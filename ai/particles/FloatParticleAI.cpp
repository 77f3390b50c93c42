/*
 * Registers the class and declares no properties of its own.
 */
#include "ai/particles/FloatParticleAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CFloatParticleAI, 2.0f, CParticleAI)

void CFloatParticleAI::DeclareProperties(CPropertyBuilder<CFloatParticleAI>&) {}
