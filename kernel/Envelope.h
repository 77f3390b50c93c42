#pragma once
// CEnvelope: one float value carried from a start value toward an end value at
// a constant speed, with an ending behaviour that decides what happens at the
// end. Owners (emitters, start shapes, the layer record, the screen shake)
// embed envelopes by value, reset them when their activity starts, advance
// them once per update step and read GetValue. The subclasses differ only in
// the unit labels, ranges and steps their descriptors show an editor.

#include "core/PersistentObject.h"

#include <cstdint>

class CNamedList;

enum EEnvelopeEndingBehavior : int32_t {
  EnvelopeEndingStopAtEnd = 0,
  EnvelopeEndingRestartFromBeginning = 1,
  EnvelopeEndingReverseDirection = 2,
};

// The list behind "Ending Behavior": rows {value, name}, ended by a row
// without a name.
CNamedList* EnvelopeEndingBehaviorList();

class CEnvelope : public CPersistentObject
{
  DECLARE_PERSISTENT(CEnvelope)
public:
  // Moves the value by one step of dt seconds.
  virtual void Advance(float dt);
  // Starts the outbound leg from the start value.
  virtual void Reset();
  // Copies every field, running state included.
  virtual CEnvelope& Assign(const CEnvelope& other);

  // The current value while the envelope moves; a constant (speed 0) is its
  // start value, so it needs no reset or advance to be read.
  float GetValue() const { return m_speed != 0.0f ? m_currentValue : m_startValue; }

  float GetStartValue() const { return m_startValue; }
  float GetCurrentValue() const { return m_currentValue; }
  float GetEndValue() const { return m_endValue; }
  float GetSpeed() const { return m_speed; }
  float GetDirection() const { return m_direction; }
  bool IsUsingStart() const { return m_usingStart != 0; }
  int32_t GetEndingBehavior() const { return m_endingBehavior; }

  void SetStartValue(float value) { m_startValue = value; }
  void SetEndValue(float value) { m_endValue = value; }
  void SetSpeed(float unitsPerSecond) { m_speed = unitsPerSecond; }
  void SetEndingBehavior(int32_t behavior) { m_endingBehavior = behavior; }

private:
  float LegTarget() const { return m_usingStart != 0 ? m_endValue : m_startValue; }
  // What happens once the value sits on its target, before it moves again;
  // false when it must not move any more.
  bool ApplyEndingBehavior();
  // The clamp looks at the direction alone: a negative speed moves away from
  // the target and is never held by it.
  float ClampToTarget(float value, float target) const;

  float m_startValue = 0.0f;
  float m_currentValue = 0.0f;
  float m_endValue = 0.0f;
  float m_speed = 0.0f;
  float m_direction = 1.0f;
  uint8_t m_usingStart = 1;
  int32_t m_endingBehavior = EnvelopeEndingStopAtEnd;
};

class CTimeEnvelope : public CEnvelope
{
  DECLARE_PERSISTENT(CTimeEnvelope)
};

class CConeAngleEnvelope : public CEnvelope
{
  DECLARE_PERSISTENT(CConeAngleEnvelope)
};

class CSpeedEnvelope : public CEnvelope
{
  DECLARE_PERSISTENT(CSpeedEnvelope)
};

class CTrajectoryEnvelope : public CEnvelope
{
  DECLARE_PERSISTENT(CTrajectoryEnvelope)
};

class CFacingAngleEnvelope : public CEnvelope
{
  DECLARE_PERSISTENT(CFacingAngleEnvelope)
};

class CLengthEnvelope : public CEnvelope
{
  DECLARE_PERSISTENT(CLengthEnvelope)
};
