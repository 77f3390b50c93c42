/*
 * Moves a float between two values at a constant speed. Reset puts the value at the start of the
 * outbound leg; Advance then applies the ending when the value already sits on the leg's target,
 * and otherwise just moves and clamps it. The flag m_usingStart picks the target and m_direction
 * the sign of the movement, so a reversal has to flip both together. The subclasses keep this
 * behaviour and adjust the inherited descriptors by name.
 */
#include "kernel/Envelope.h"

#include "core/ClassInfo.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "core/ScalarProperties.h"

namespace
{
// Bounds the descriptors of start, end and speed; Advance itself does not enforce it.
constexpr float kValueLimit = 10000.0f;

// What a subclass shows an editor of its "Start Value", "End Value" and
// "Speed"; the stored numbers are the same for every class.
struct SEnvelopeLabels {
  const char* valueUnit;
  // When false, the minimum, maximum and step below are ignored, so such classes pass zeros.
  bool ownValueRange;
  float valueMinimum;
  float valueMaximum;
  float valueStep;
  float speedStep;
};

// The cast is unchecked and the callers use the result without a null test, so the name must be
// one that CEnvelope declares as a Float.
CFloatProperty* FloatDescriptor(CClassInfo& info, const char* name)
{
  return static_cast<CFloatProperty*>(info.FindProperty(name));
}

void LabelEnvelopeDescriptors(CClassInfo& info, const SEnvelopeLabels& labels)
{
  for (const char* name : {"Start Value", "End Value"}) {
    CFloatProperty* value = FloatDescriptor(info, name);
    value->SetUnitName(labels.valueUnit);
    if (labels.ownValueRange)
      value->SetRange(labels.valueMinimum, labels.valueMaximum, labels.valueStep);
  }
  FloatDescriptor(info, "Speed")->SetStep(labels.speedStep);
}
} // namespace

CNamedList* EnvelopeEndingBehaviorList()
{
  // DeclareProperties names its default, "Stop at end", by this text, so the two have to be
  // renamed together.
  static const SNamedRecord records[] = {{EnvelopeEndingStopAtEnd, "Stop at end", nullptr},
                                         {EnvelopeEndingRestartFromBeginning, "Restart from beginning", nullptr},
                                         {EnvelopeEndingReverseDirection, "Reverse Direction", nullptr},
                                         {0, nullptr, nullptr}};
  // Built on the first call and shared by later ones; callers must not delete it.
  static CRecordTableList list(records);
  return &list;
}

IMPLEMENT_PERSISTENT(CEnvelope, 1.0f, CPersistentObject)

void CEnvelope::DeclareProperties(CPropertyBuilder<CEnvelope>& p)
{
  p.Float("Start Value", &CEnvelope::m_startValue, 0.0f, 1, -kValueLimit, kValueLimit, 1.0f);
  p.Float("End Value", &CEnvelope::m_endValue, 0.0f, 1, -kValueLimit, kValueLimit, 1.0f);
  p.Float("Speed", &CEnvelope::m_speed, 0.0f, 1, -kValueLimit, kValueLimit, 1.0f).Unit("Units/Sec");
  p.Enum("Ending Behavior", &CEnvelope::m_endingBehavior, &EnvelopeEndingBehaviorList, "Stop at end");
  p.Float("Current Value", &CEnvelope::m_currentValue, 0.0f, 0);
  p.Byte("Using Start", &CEnvelope::m_usingStart, 1, 0);
  p.Float("Direction", &CEnvelope::m_direction, 1.0f, 0);
}

void CEnvelope::Reset()
{
  m_currentValue = m_startValue;
  m_usingStart = 1;
  // Equal start and end values give -1. The setters leave this sign alone, so new values that swap
  // their order need a Reset.
  m_direction = m_endValue > m_startValue ? 1.0f : -1.0f;
}

void CEnvelope::Advance(float dt)
{
  // The end of a leg is recognised one step after the value was clamped onto
  // its target, so that step both applies the ending and moves the value.
  if (m_currentValue == LegTarget() && !ApplyEndingBehavior())
    return;
  // Read after the ending, since a reversal has just swapped the target. From 0 to 10 at speed 4
  // with steps of 1 s the value goes 4, 8, 10; the next step gives 6 after a reversal and 4 after
  // a restart.
  const float target = LegTarget();
  m_currentValue = ClampToTarget(m_currentValue + m_speed * m_direction * dt, target);
}

bool CEnvelope::ApplyEndingBehavior()
{
  switch (m_endingBehavior) {
  case EnvelopeEndingStopAtEnd:
    return false;
  case EnvelopeEndingRestartFromBeginning:
    m_currentValue = m_startValue;
    return true;
  case EnvelopeEndingReverseDirection:
    m_direction = -m_direction;
    // Swaps 0 and 1.
    m_usingStart = static_cast<uint8_t>(1 - m_usingStart);
    return true;
  default:
    // An unknown value read from a file moves on; the clamp holds the value
    // on its target, so in effect it stops.
    return true;
  }
}

// Answers the target itself on an overshoot, which is what lets the exact comparison in Advance
// recognise the end of a leg.
float CEnvelope::ClampToTarget(float value, float target) const
{
  if (m_direction >= 0.0f)
    return value > target ? target : value;
  return value < target ? target : value;
}

// Copies field by field, so a new field has to be added here too.
CEnvelope& CEnvelope::Assign(const CEnvelope& other)
{
  m_startValue = other.m_startValue;
  m_currentValue = other.m_currentValue;
  m_endValue = other.m_endValue;
  m_speed = other.m_speed;
  m_direction = other.m_direction;
  m_usingStart = other.m_usingStart;
  m_endingBehavior = other.m_endingBehavior;
  return *this;
}

IMPLEMENT_PERSISTENT(CTimeEnvelope, 1.0f, CEnvelope)

void CTimeEnvelope::DeclareProperties(CPropertyBuilder<CTimeEnvelope>& p)
{
  LabelEnvelopeDescriptors(p.Info(), {"Seconds", false, 0.0f, 0.0f, 0.0f, 1.0f});
}

IMPLEMENT_PERSISTENT(CConeAngleEnvelope, 1.0f, CEnvelope)

void CConeAngleEnvelope::DeclareProperties(CPropertyBuilder<CConeAngleEnvelope>& p)
{
  LabelEnvelopeDescriptors(p.Info(), {"Degrees", true, 0.0f, 180.0f, 0.5f, 0.5f});
}

IMPLEMENT_PERSISTENT(CSpeedEnvelope, 1.0f, CEnvelope)

void CSpeedEnvelope::DeclareProperties(CPropertyBuilder<CSpeedEnvelope>& p)
{
  LabelEnvelopeDescriptors(p.Info(), {"Units/Sec", false, 0.0f, 0.0f, 0.0f, 1.0f});
}

IMPLEMENT_PERSISTENT(CTrajectoryEnvelope, 1.0f, CEnvelope)

void CTrajectoryEnvelope::DeclareProperties(CPropertyBuilder<CTrajectoryEnvelope>& p)
{
  LabelEnvelopeDescriptors(p.Info(), {"Degrees", true, -90.0f, 90.0f, 0.5f, 0.5f});
}

IMPLEMENT_PERSISTENT(CFacingAngleEnvelope, 1.0f, CEnvelope)

void CFacingAngleEnvelope::DeclareProperties(CPropertyBuilder<CFacingAngleEnvelope>& p)
{
  LabelEnvelopeDescriptors(p.Info(), {"Degrees", true, -360.0f, 360.0f, 0.5f, 0.5f});
}

IMPLEMENT_PERSISTENT(CLengthEnvelope, 1.0f, CEnvelope)

void CLengthEnvelope::DeclareProperties(CPropertyBuilder<CLengthEnvelope>& p)
{
  // A null unit name, and no lengths below 0.
  LabelEnvelopeDescriptors(p.Info(), {nullptr, true, 0.0f, kValueLimit, 1.0f, 1.0f});
}
