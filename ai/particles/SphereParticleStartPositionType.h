#pragma once
// CSphereParticleStartPositionType: particles start on a spherical shell
// about the origin. The direction is a normalised random point of the cube,
// not a uniform direction, and the radius is uniform in the radius.

#include "ai/particles/DiskParticleStartPositionType.h"

class CSphereParticleStartPositionType : public CDiskParticleStartPositionType
{
  DECLARE_PERSISTENT(CSphereParticleStartPositionType)
public:
  void GetStartOffset(SVector3& offset, const SVector3& direction) override;
};
