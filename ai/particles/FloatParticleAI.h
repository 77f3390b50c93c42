#pragma once
// CFloatParticleAI: the creatable form of the base particle behaviour: the
// particle flies straight, animates over its life and ignores its siblings.

#include "ai/particles/ParticleAI.h"

class CFloatParticleAI : public CParticleAI
{
  DECLARE_PERSISTENT(CFloatParticleAI)
};
