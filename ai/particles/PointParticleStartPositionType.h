#pragma once
// CPointParticleStartPositionType: every particle starts at the origin.

#include "ai/particles/ParticleStartPositionType.h"

class CPointParticleStartPositionType : public CParticleStartPositionType
{
  DECLARE_PERSISTENT(CPointParticleStartPositionType)
public:
  void GetStartOffset(SVector3& offset, const SVector3& direction) override;
};
