#include "ai/particles/SwirlParticleAI.h"

#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "entities/EntityMovable.h"
#include "kernel/LayerPart.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CSwirlParticleAI, 1.0f, CParticleAI)

void CSwirlParticleAI::DeclareProperties(CPropertyBuilder<CSwirlParticleAI>& p)
{
  p.Float("Angular Velocity", &CSwirlParticleAI::m_angularVelocity, 1.0f, 1, -360.0f, 360.0f).Unit("Degrees/Sec");
  p.Float("Angular Velocity Variance", &CSwirlParticleAI::m_angularVelocityVariance, 0.0f, 1, -360.0f, 360.0f)
      .Unit("Degrees/Sec");
  p.Byte("Rotate Velocity", &CSwirlParticleAI::m_rotateVelocity, 0);
  p.Float("Current Angular Velocity", &CSwirlParticleAI::m_currentAngularVelocity, 0.0f, 0).Unit("Degrees/Sec");
}

void CSwirlParticleAI::ResetProperties()
{
  m_angularVelocity = 0.0f;
  m_angularVelocityVariance = 0.0f;
  m_rotateVelocity = 0;
  m_currentAngularVelocity = 0.0f;
  CParticleAI::ResetProperties();
}

void CSwirlParticleAI::OnAttach(CLayerPart*)
{
  // The variance's sign is ignored: a negative one is as wide as its size.
  const float variance = std::fabs(m_angularVelocityVariance);
  m_currentAngularVelocity = m_angularVelocity + GetSharedFloatRandom().RandomFloat(-variance, variance);
}

void CSwirlParticleAI::UpdateMotion(CLayerPart* owner, float step)
{
  auto* movable = dynamic_cast<CEntityMovable*>(owner);
  if (movable == nullptr) {
    return;
  }
  UpdateAnimation(owner, step);
  const float k = m_yToXRatio * CLayerPart::kInverseVerticalFactor;
  // A flat ratio has no ground plane to turn in (and would divide by zero).
  if (k == 0.0f) {
    return;
  }
  const float angle = step * m_currentAngularVelocity;
  const float sine = FastSin(angle);
  const float cosine = FastCos(angle);
  const float dx = movable->GetX() - m_centerX;
  const float dy = (movable->GetY() - m_centerY) / k;
  const float x = m_centerX + dx * cosine - dy * sine;
  const float r = dx * sine + dy * cosine;
  movable->SetPosition(x, m_centerY + r * k);
  if (m_rotateVelocity != 0) {
    // The velocity is set again unchanged: turning it with the swirl was
    // never settled, and the data relies on it staying.
    movable->SetVelocity(*movable->GetVelocityRecord());
  }
}
