/*
 * Turns a uniform random draw into a waiting time through the inverse of the distribution, and
 * picks the fidget sequence that belongs to an idle one.
 */
#include "entities/FidgetSettings.h"

#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "graphics/Model.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr float kHalfPi = 1.5707964f;
constexpr float kLargestSetting = 100000000.0f;

// A null model has no sequences, so the caller falls back to the idle name.
bool ModelHas(const CModel* model, const char* name)
{
  return model != nullptr && model->FindSequence(name) >= 0;
}
} // namespace

IMPLEMENT_PERSISTENT(CFidgetSettings, 1.0f, CPersistentObject)

void CFidgetSettings::DeclareProperties(CPropertyBuilder<CFidgetSettings>& p)
{
  p.Float("Avg Time Between Fidgets", &CFidgetSettings::m_averageTime, 20.0f, 1, 0.0f, kLargestSetting).Unit("seconds");
  p.Float("Fidget Variance", &CFidgetSettings::m_variance, 4.0f, 1, 0.0f, kLargestSetting);
}

float CFidgetSettings::GetNextFidgetTime() const
{
  // Without variance the wait is fixed, and the shared random generator is not advanced.
  if (m_variance == 0.0f) {
    return m_averageTime;
  }
  return GetFidgetTimeFor(GetSharedRandom().RandomFloat(0.0f, 1.0f));
}

float CFidgetSettings::GetFidgetTimeFor(float r) const
{
  // Keeps the division below from dividing by zero.
  if (m_variance == 0.0f) {
    return m_averageTime;
  }
  const float c = std::atan(m_averageTime / m_variance);
  // With average 20 and variance 4, c is about 1.373; r = 0.5 gives 20 + 4 * tan(0.099), about
  // 20.4 seconds. As r nears 1 the angle nears pi/2 and the wait grows very long.
  return m_averageTime + m_variance * std::tan(r * (c + kHalfPi) - c);
}

const char* CFidgetSettings::GetFidgetSequenceName(const CModel* model, const char* idleName)
{
  if (std::strcmp(idleName, "IdleCrouch") == 0 && ModelHas(model, "FidgetCrouch")) {
    return "FidgetCrouch";
  }
  if (std::strcmp(idleName, "Idle") == 0 && ModelHas(model, "Fidget")) {
    return "Fidget";
  }
  return idleName;
}
