#pragma once
// CDiskParticleStartPositionType: particles start on a ring across the
// emission axis, between the inside radius and the inside plus the outside
// radius, squeezed across the axis by the y-to-x ratio. With the cone angle
// a particle starts on the side it flies toward. The radius is uniform in
// the radius, not in the area.

#include "ai/particles/ParticleStartPositionType.h"
#include "kernel/Envelope.h"

#include <cstdint>

class CDiskParticleStartPositionType : public CParticleStartPositionType
{
  DECLARE_PERSISTENT(CDiskParticleStartPositionType)
public:
  // Takes the old radius keys into the envelopes' start values.
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame, CParticleSystemAI* emitter,
                 const SVector3& origin) override;
  void GetStartOffset(SVector3& offset, const SVector3& direction) override;
  float GetYToXRatio() const override { return m_yxRatio; }
  void Advance(float step) override;
  void Reset(CLayerPart* owner) override;

  // --- New virtual operations, in slot order ---
  virtual float GetInsideRadius() const { return m_insideRadius.GetValue(); }
  virtual float GetOutsideRadius() const { return m_outsideRadius.GetValue(); }

  // A closed ring of 12 segments of the radius across the axis, at the
  // local point.
  static void DrawRing(CLayerPart* owner, CFrameInterface* frame, CParticleSystemAI* emitter, const SVector3& origin,
                       const SVector3& at, float radius, float yxRatio, const CColor& colour);

  CLengthEnvelope& GetInsideRadiusEnvelope() { return m_insideRadius; }
  CLengthEnvelope& GetOutsideRadiusEnvelope() { return m_outsideRadius; }
  bool UsesConeAngle() const { return m_useConeAngle != 0; }
  void SetUseConeAngle(bool use) { m_useConeAngle = use ? 1 : 0; }
  void SetYToXRatio(float ratio) { m_yxRatio = ratio; }

protected:
  // A unit vector across the axis, toward the particle's side or at random.
  void GetRingDirection(SVector3& unit, const SVector3& direction) const;
  float DrawRadius() const;
  // Whether the key was an old key of this class or a base (and taken).
  bool ReadOldKey(const char* key, const char* value);

private:
  CLengthEnvelope m_insideRadius;
  CLengthEnvelope m_outsideRadius;
  std::uint8_t m_useConeAngle = 0;
  float m_yxRatio = 1.0f;
};

// The start value an old key held, read as decimal text.
void SetStartValueFromText(CEnvelope& envelope, const char* value);
