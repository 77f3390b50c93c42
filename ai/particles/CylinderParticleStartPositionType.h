#pragma once
// CCylinderParticleStartPositionType: the disk's ring extruded forward along
// the emission axis by the height.

#include "ai/particles/DiskParticleStartPositionType.h"

class CCylinderParticleStartPositionType : public CDiskParticleStartPositionType
{
  DECLARE_PERSISTENT(CCylinderParticleStartPositionType)
public:
  // Takes "Cylinder Height" too.
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame, CParticleSystemAI* emitter,
                 const SVector3& origin) override;
  void GetStartOffset(SVector3& offset, const SVector3& direction) override;
  void Advance(float step) override;
  void Reset(CLayerPart* owner) override;

  // --- New virtual operation ---
  virtual float GetHeight() const { return m_height.GetValue(); }

  // Both rings at the origin and at the far end, joined around the rim.
  void DrawCylinder(CLayerPart* owner, CFrameInterface* frame, CParticleSystemAI* emitter,
                    const SVector3& origin) const;

  CLengthEnvelope& GetHeightEnvelope() { return m_height; }

private:
  CLengthEnvelope m_height;
};
