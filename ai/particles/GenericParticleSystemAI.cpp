/*
 * Declares the emitter's settings to the persistence system, translates former key names when text
 * is read, and draws the emitter for debugging. Many of the declared fields belong to the
 * inherited emitter, so a reset of this class covers them too. The debug view works out one
 * emitter origin and hands the same point to the cones, the marks and the start shape, so that
 * they line up.
 */
#include "ai/particles/GenericParticleSystemAI.h"

#include "ai/particles/DiskParticleStartPositionType.h"
#include "ai/particles/ParticleInfo.h"
#include "ai/particles/PointParticleStartPositionType.h"
#include "core/NumberText.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "sound/SoundBank.h"

namespace
{
CNamedList* GameSoundList()
{
  return &GetSoundBank();
}
} // namespace

IMPLEMENT_PERSISTENT(CGenericParticleSystemAI, 9.0f, CParticleSystemAI)

void CGenericParticleSystemAI::DeclareProperties(CPropertyBuilder<CGenericParticleSystemAI>& p)
{
  using Self = CGenericParticleSystemAI;
  // These texts are the keys looked for in a file. A key spelled differently ends up in
  // ReadUnknownKey, so one that is renamed here needs its former text handled there.
  p.LinkedEmbedded("Outer Cone Angle", &Self::m_outerCone, "Start Value");
  p.LinkedEmbedded("Inner Cone Angle", &Self::m_innerCone, "Start Value");
  p.LinkedEmbedded("Face Angle", &Self::m_faceAngle, "Start Value");
  p.LinkedEmbedded("Cone Trajectory", &Self::m_trajectory, "Start Value");
  p.Float("Burst Frequency", &Self::m_burstFrequency, 1.0f).Unit("Bursts/Sec");
  p.Float("Burst Frequency Variance", &Self::m_burstFrequencyVariance, 0.0f)
      .Unit("Bursts/Sec")
      .AlternateName("Plus or Minus");
  p.Int("Num Bursts To Stop After", &Self::m_maxBursts, 0, 1, 0, 50000);
  p.Object("Start Point Type", &Self::m_startShape, CParticleStartPositionType::GetStaticClassInfo(),
           CPointParticleStartPositionType::GetStaticClassInfo());
  p.Byte("Orient To Parent's Rotation", &Self::m_orientToParent, 0);
  p.Int("Position/X Offset", &Self::m_xOffset, 0, 1, -500, 500);
  p.Int("Position/Y Offset", &Self::m_yOffset, 0, 1, -500, 500);
  p.Int("Position/Height", &Self::m_heightOffset, 0, 1, -500, 500);
  p.LinkedEmbedded("Particles Params/Speed", &Self::m_speed, "Start Value");
  p.Float("Particles Params/Speed Variance", &Self::m_speedVariance, 0.0f, 1, 0.0f, 1000.0f).Unit("Pixels/Sec");
  p.LinkedEmbedded("Particles Params/Age", &Self::m_age, "Start Value");
  p.Float("Particles Params/Age Variance", &Self::m_ageVariance, 0.0f, 1, 0.0f, 100.0f).Unit("Seconds");
  p.Byte("Particles/Use Particle As Shot", &Self::m_useParticleAsShot, 0);
  p.Array("Particles/Particles", &Self::m_infos,
          ObjectElement("Particles", CParticleInfo::GetStaticClassInfo(), CParticleInfo::GetStaticClassInfo()));
  p.Float("NumBursts", &Self::m_burstAccumulator, 0.0f, 0);
  p.Float("CurFrequency", &Self::m_currentFrequency, 0.0f, 0).Unit("Particles/Sec");
  p.Byte("Enabled", &Self::m_enabled, 1);
  p.Byte("Sounds/Choose Sound Based On Burst", &Self::m_chooseSoundByBurst, 0);
  p.Array("Sounds/Sounds", &Self::m_sounds, EnumElement("Sounds", &GameSoundList));
}

void CGenericParticleSystemAI::ResetProperties()
{
  // The old shape goes first and the defaults come last, because the default for the start point
  // type creates a new point shape; clearing afterwards would leave the emitter without one.
  m_startShape.Reset();
  m_useParticleAsShot = 0;
  // The call names the root class directly, so a ResetProperties added to the particle system base
  // would not run from here.
  CPersistentObject::ResetProperties();
}

void CGenericParticleSystemAI::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  // Keys of older files: the envelopes' start values and the variances
  // under their first names.
  struct SOldEnvelopeKey {
    const char* key;
    CEnvelope* envelope;
  };
  // The table points at this object's own envelopes, so it has to be built on each call; a static
  // one would keep writing to the first object.
  const SOldEnvelopeKey envelopeKeys[] = {
      {"Cone Angle", &m_outerCone},  {"Cone Angle Spread", &m_innerCone}, {"Facing Angle", &m_faceAngle},
      {"Trajectory", &m_trajectory}, {"Particle Speed", &m_speed},        {"Particle Age", &m_age},
  };
  for (const SOldEnvelopeKey& old : envelopeKeys) {
    if (CompareTrimmed(key, old.key) == 0) {
      // The key "Particle Age" with the text 2.5 sets the age envelope's start value to 2.5.
      SetStartValueFromText(*old.envelope, value);
      return;
    }
  }
  const struct {
    const char* key;
    float* field;
  } varianceKeys[] = {{"Particle Speed Variance", &m_speedVariance}, {"Particle Age Variance", &m_ageVariance}};
  for (const auto& old : varianceKeys) {
    if (CompareTrimmed(key, old.key) == 0) {
      *old.field = static_cast<float>(ReadDoubleText(value != nullptr ? value : "", nullptr));
      return;
    }
  }
  CParticleSystemAI::ReadUnknownKey(key, value, file);
}

void CGenericParticleSystemAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (owner == nullptr || frame == nullptr) {
    return;
  }
  const SVector3 origin = GetEmitterOrigin(owner, GetFaceValue());
  // The axis: the cone direction of angle 0 is +x whatever the roll.
  CParticleStartPositionType::DrawLocalLine(frame, owner, this, origin, SVector3{}, SVector3{50.0f, 0.0f, 0.0f},
                                            CColor(0, 255, 0, 255));
  const float inner = m_innerCone.GetValue();
  if (inner != 0.0f) {
    DrawDebugCone(owner, frame, origin, inner, CColor(0, 128, 0, 255));
  }
  // The outer angle is added to the inner one: 10 inner and 20 outer draw this cone at 30.
  DrawDebugCone(owner, frame, origin, inner + m_outerCone.GetValue(), CColor(0, 255, 0, 255));
  DrawOriginMarks(frame, origin);
  // An emitter without a start shape still gets its axis, cones and marks.
  if (CParticleStartPositionType* shape = GetStartShape()) {
    shape->DrawDebug(owner, frame, this, origin);
  }
}

void CGenericParticleSystemAI::DrawOriginMarks(CFrameInterface* frame, const SVector3& origin) const
{
  const float x = origin.x;
  const float y = origin.y;
  const CColor red(255, 0, 0, 255);
  frame->DrawLineAntialiased(x - 4.0f, y, x + 5.0f, y, &red);
  frame->DrawLineAntialiased(x, y - 4.0f, x, y + 5.0f, &red);
  if (origin.z == 0.0f) {
    return;
  }
  const CColor yellow(255, 255, 0, 255);
  // Height is taken off y, so an origin at y 200 and height 30 has its post end at 170; a negative
  // height ends it at a larger y.
  const float top = y - origin.z;
  frame->DrawLineAntialiased(x, y, x, top, &yellow);
  frame->DrawLineAntialiased(x - 2.0f, top, x + 3.0f, top, &yellow);
  frame->DrawLineAntialiased(x, top - 2.0f, x, top + 3.0f, &yellow);
}
