/*
 * Places a particle's start on a ring by multiplying a unit direction across the axis by a random
 * radius. Both radii are envelopes, so Advance and Reset must reach them for the ring to change
 * over time or start over. A derived shape can build on the offset, which leaves x at 0, and on
 * the shared ring drawing. Keys that are not recognised here go on to the base.
 */
#include "ai/particles/DiskParticleStartPositionType.h"

#include "core/FastMath.h"
#include "core/NumberText.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "core/StringUtil.h"
#include "graphics/Color.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CDiskParticleStartPositionType, 1.0f, CParticleStartPositionType)

void CDiskParticleStartPositionType::DeclareProperties(CPropertyBuilder<CDiskParticleStartPositionType>& p)
{
  p.LinkedEmbedded("Inside Radius", &CDiskParticleStartPositionType::m_insideRadius, "Start Value");
  p.LinkedEmbedded("Outside Radius", &CDiskParticleStartPositionType::m_outsideRadius, "Start Value");
  p.Float("YX Ratio", &CDiskParticleStartPositionType::m_yxRatio, 1.0f, 1, -FLT_MAX, FLT_MAX, 0.05f);
  p.Byte("Use Cone Angle For Start Pos", &CDiskParticleStartPositionType::m_useConeAngle, 0);
}

// Sets the start value alone; a null value is replaced by empty text so that the number reader is
// never handed null.
void SetStartValueFromText(CEnvelope& envelope, const char* value)
{
  envelope.SetStartValue(static_cast<float>(ReadDoubleText(value != nullptr ? value : "", nullptr)));
}

bool CDiskParticleStartPositionType::ReadOldKey(const char* key, const char* value)
{
  if (CompareTrimmed(key, "Inner Radius") == 0) {
    SetStartValueFromText(m_insideRadius, value);
    return true;
  }
  if (CompareTrimmed(key, "Outer Radius") == 0) {
    SetStartValueFromText(m_outsideRadius, value);
    return true;
  }
  return false;
}

void CDiskParticleStartPositionType::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (!ReadOldKey(key, value)) {
    CParticleStartPositionType::ReadUnknownKey(key, value, file);
  }
}

void CDiskParticleStartPositionType::Advance(float step)
{
  m_insideRadius.Advance(step);
  m_outsideRadius.Advance(step);
}

void CDiskParticleStartPositionType::Reset(CLayerPart*)
{
  m_insideRadius.Reset();
  m_outsideRadius.Reset();
}

void CDiskParticleStartPositionType::GetRingDirection(SVector3& unit, const SVector3& direction) const
{
  // A direction straight along the axis has no side and would divide by zero, so it falls back to
  // a random angle. Otherwise the axial part is dropped: (5, 3, 4) has a cross length of 5 and
  // gives (0, 0.6, 0.8).
  if (m_useConeAngle != 0 && (direction.y != 0.0f || direction.z != 0.0f)) {
    const float length = std::sqrt(direction.y * direction.y + direction.z * direction.z);
    unit = SVector3{0.0f, direction.y / length, direction.z / length};
    return;
  }
  const float angle = GetSharedFloatRandom().RandomFloat(0.0f, kFastTwoPi);
  unit = SVector3{0.0f, FastCos(angle), -FastSin(angle)};
}

// The outside radius is a width added to the inside one, so 20 and 10 give a radius between 20 and
// 30.
float CDiskParticleStartPositionType::DrawRadius() const
{
  const float inside = GetInsideRadius();
  return GetSharedFloatRandom().RandomFloat(inside, inside + GetOutsideRadius());
}

void CDiskParticleStartPositionType::GetStartOffset(SVector3& offset, const SVector3& direction)
{
  SVector3 unit;
  GetRingDirection(unit, direction);
  const float radius = DrawRadius();
  // Only y is squeezed: unit (0, 0.6, 0.8) with radius 10 and ratio 0.5 ends at (0, 3, 8).
  offset = SVector3{0.0f, unit.y * radius * m_yxRatio, unit.z * radius};
}

void CDiskParticleStartPositionType::DrawRing(CLayerPart* owner, CFrameInterface* frame, CParticleSystemAI* emitter,
                                              const SVector3& origin, const SVector3& at, float radius, float yxRatio,
                                              const CColor& colour)
{
  constexpr int kSegments = 12;
  const auto pointAt = [&](int i) {
    // The modulo sends point 12 back to point 0, so the last segment ends exactly where the first
    // began.
    const float angle = static_cast<float>(i % kSegments) * (kFastTwoPi / kSegments);
    return SVector3{at.x, at.y + radius * FastCos(angle) * yxRatio, at.z - radius * FastSin(angle)};
  };
  for (int i = 0; i < kSegments; ++i) {
    DrawLocalLine(frame, owner, emitter, origin, pointAt(i), pointAt(i + 1), colour);
  }
}

void CDiskParticleStartPositionType::DrawDebug(CLayerPart* owner, CFrameInterface* frame, CParticleSystemAI* emitter,
                                               const SVector3& origin)
{
  if (frame == nullptr || emitter == nullptr) {
    return;
  }
  const float inside = GetInsideRadius();
  const float outside = GetOutsideRadius();
  DrawRing(owner, frame, emitter, origin, SVector3{}, inside + outside, m_yxRatio, CColor(255, 128, 255, 255));
  if (outside != 0.0f) {
    DrawRing(owner, frame, emitter, origin, SVector3{}, inside, m_yxRatio, CColor(128, 64, 128, 255));
  }
}
