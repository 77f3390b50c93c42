#include "entities/EntityBase.h"

#include "core/PropertyBuilder.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CEntityBase, 11.0f, CLayerPart)

void CEntityBase::DeclareProperties(CPropertyBuilder<CEntityBase>&) {}

bool CEntityBase::DrawModelSequence(void*, void*, const CRect&, CModel*, int, CEntityBase*, int, float,
                                    const SPosition&, int, int, std::uint32_t, std::uint32_t, float, bool, CBlitter*)
{
  ++DrawCallCount();
  return false;
}

int& CEntityBase::DrawCallCount()
{
  static int count = 0;
  return count;
}

IMPLEMENT_PERSISTENT(CEntityAnimated, 1.0f, CEntityBase)

void CEntityAnimated::DeclareProperties(CPropertyBuilder<CEntityAnimated>&) {}

void CEntityAnimated::SetFacingAngle(float radians)
{
  constexpr float kTwoPi = 6.2831855f;
  float angle = std::fmod(radians, kTwoPi);
  if (angle < 0.0f) {
    angle += kTwoPi;
  }
  m_facingAngle = angle >= kTwoPi ? 0.0f : angle;
}

IMPLEMENT_PERSISTENT(CFidgetSettings, 1.0f, CPersistentObject)

void CFidgetSettings::DeclareProperties(CPropertyBuilder<CFidgetSettings>&) {}
