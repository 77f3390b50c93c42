/*
 * Starts each particle at a random height on a vertical line through the emitter's local origin.
 * The half-length is an envelope, so the line can grow or shrink as the emitter advances it. The
 * emitter tilts and turns the offset afterwards, and the debug line goes through the same turn.
 */
#include "ai/particles/LineParticleStartPositionType.h"

#include "ai/particles/DiskParticleStartPositionType.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "core/StringUtil.h"
#include "graphics/Color.h"

IMPLEMENT_PERSISTENT(CLineParticleStartPositionType, 1.0f, CParticleStartPositionType)

void CLineParticleStartPositionType::DeclareProperties(CPropertyBuilder<CLineParticleStartPositionType>& p)
{
  p.LinkedEmbedded("Center Length", &CLineParticleStartPositionType::m_centerLength, "Start Value");
}

void CLineParticleStartPositionType::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  // Not a declared property, so it arrives here; a match is consumed and other keys go on to the
  // base.
  if (CompareTrimmed(key, "Length From Center") == 0) {
    SetStartValueFromText(m_centerLength, value);
    return;
  }
  CParticleStartPositionType::ReadUnknownKey(key, value, file);
}

void CLineParticleStartPositionType::GetStartOffset(SVector3& offset, const SVector3&)
{
  // One draw per particle, whatever the length: a length of 40 and a draw of -0.5 give z = -20.
  const float along = GetSharedRandom().RandomFloat(-1.0f, 1.0f);
  offset = SVector3{0.0f, 0.0f, GetCenterLength() * along};
}

void CLineParticleStartPositionType::DrawDebug(CLayerPart* owner, CFrameInterface* frame, CParticleSystemAI* emitter,
                                               const SVector3& origin)
{
  if (frame == nullptr || emitter == nullptr) {
    return;
  }
  const float length = GetCenterLength();
  DrawLocalLine(frame, owner, emitter, origin, SVector3{0.0f, 0.0f, -length}, SVector3{0.0f, 0.0f, length},
                CColor(128, 255, 255, 255));
}
