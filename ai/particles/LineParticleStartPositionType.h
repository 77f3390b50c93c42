#pragma once
// CLineParticleStartPositionType: particles start on a vertical segment
// through the origin, "Center Length" up and down, before the emitter turns
// it.

#include "ai/particles/ParticleStartPositionType.h"
#include "kernel/Envelope.h"

class CLineParticleStartPositionType : public CParticleStartPositionType
{
  DECLARE_PERSISTENT(CLineParticleStartPositionType)
public:
  // Takes "Length From Center" into the envelope's start value.
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame, CParticleSystemAI* emitter,
                 const SVector3& origin) override;
  // The segment's draw comes from the shared integer generator.
  void GetStartOffset(SVector3& offset, const SVector3& direction) override;
  void Advance(float step) override { m_centerLength.Advance(step); }
  void Reset(CLayerPart*) override { m_centerLength.Reset(); }

  // --- New virtual operation ---
  virtual float GetCenterLength() const { return m_centerLength.GetValue(); }

  CLengthEnvelope& GetCenterLengthEnvelope() { return m_centerLength; }

private:
  CLengthEnvelope m_centerLength;
};
