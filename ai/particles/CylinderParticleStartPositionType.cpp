/*
 * Picks start offsets inside a hollow cylinder by taking the disk's offset across the axis and
 * adding a random distance along it. The height is an envelope of its own, advanced and reset
 * together with the disk's radii, so it can change over time as they do. The debug view is built
 * from the same radii and height as the offsets.
 */
#include "ai/particles/CylinderParticleStartPositionType.h"

#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "core/StringUtil.h"
#include "graphics/Color.h"

IMPLEMENT_PERSISTENT(CCylinderParticleStartPositionType, 1.0f, CDiskParticleStartPositionType)

void CCylinderParticleStartPositionType::DeclareProperties(CPropertyBuilder<CCylinderParticleStartPositionType>& p)
{
  p.LinkedEmbedded("Height of Cylinder", &CCylinderParticleStartPositionType::m_height, "Start Value");
}

void CCylinderParticleStartPositionType::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (CompareTrimmed(key, "Cylinder Height") == 0) {
    SetStartValueFromText(m_height, value);
    return;
  }
  // Chaining to the disk keeps its old radius keys working for a cylinder.
  CDiskParticleStartPositionType::ReadUnknownKey(key, value, file);
}

void CCylinderParticleStartPositionType::Advance(float step)
{
  CDiskParticleStartPositionType::Advance(step);
  m_height.Advance(step);
}

void CCylinderParticleStartPositionType::Reset(CLayerPart* owner)
{
  CDiskParticleStartPositionType::Reset(owner);
  m_height.Reset();
}

void CCylinderParticleStartPositionType::GetStartOffset(SVector3& offset, const SVector3& direction)
{
  // The disk writes the whole vector with x at 0, so the height has to be filled in after it.
  CDiskParticleStartPositionType::GetStartOffset(offset, direction);
  offset.x = GetSharedFloatRandom().RandomFloat(0.0f, GetHeight());
}

void CCylinderParticleStartPositionType::DrawDebug(CLayerPart* owner, CFrameInterface* frame,
                                                   CParticleSystemAI* emitter, const SVector3& origin)
{
  if (frame != nullptr && emitter != nullptr) {
    DrawCylinder(owner, frame, emitter, origin);
  }
}

void CCylinderParticleStartPositionType::DrawCylinder(CLayerPart* owner, CFrameInterface* frame,
                                                      CParticleSystemAI* emitter, const SVector3& origin) const
{
  const float inside = GetInsideRadius();
  const float outside = GetOutsideRadius();
  const float outer = inside + outside;
  const float height = GetHeight();
  const CColor outerColour(255, 255, 128, 255);
  const CColor innerColour(128, 128, 64, 255);
  const auto drawRings = [&](const SVector3& end) {
    DrawRing(owner, frame, emitter, origin, end, outer, GetYToXRatio(), outerColour);
    // With no outside radius both rings would coincide, so one is enough.
    if (outside != 0.0f) {
      DrawRing(owner, frame, emitter, origin, end, inside, GetYToXRatio(), innerColour);
    }
  };
  drawRings(SVector3{});
  if (origin.z == 0.0f && height == 0.0f) {
    return;
  }
  drawRings(SVector3{height, 0.0f, 0.0f});
  constexpr int kRimLines = 12;
  for (int i = 0; i < kRimLines; ++i) {
    const float angle = static_cast<float>(i) * (kFastTwoPi / kRimLines);
    const SVector3 near{0.0f, outer * FastCos(angle) * GetYToXRatio(), -outer * FastSin(angle)};
    const SVector3 far{height, near.y, near.z};
    DrawLocalLine(frame, owner, emitter, origin, near, far, outerColour);
  }
}
