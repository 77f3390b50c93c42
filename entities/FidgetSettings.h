#pragma once
// CFidgetSettings: how often an idling entity fidgets. A model may own one
// ("Fidget Settings"); an idle behaviour may own one that overrides its
// model's. The times between fidgets follow a Cauchy distribution around the
// average, cut off below 0, so most waits are near the average and a few are
// very long.

#include "core/PersistentObject.h"

class CModel;

class CFidgetSettings : public CPersistentObject
{
  DECLARE_PERSISTENT(CFidgetSettings)
public:
  // A wait drawn from SharedRandom.
  float GetNextFidgetTime() const;
  // The wait for the uniform draw r in [0, 1): 0 for r = 0, the average at
  // r = c / (c + pi/2) with c = atan(average / variance).
  float GetFidgetTimeFor(float r) const;
  // "FidgetCrouch" for "IdleCrouch" and "Fidget" for "Idle" when the model
  // has them (names compared exactly), else the idle name itself.
  static const char* GetFidgetSequenceName(const CModel* model, const char* idleName);

  float GetAverageTime() const { return m_averageTime; }
  void SetAverageTime(float seconds) { m_averageTime = seconds; }
  void SetVariance(float variance) { m_variance = variance; }

private:
  float m_averageTime = 20.0f;
  float m_variance = 4.0f;
};
