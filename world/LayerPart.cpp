/*
 * Supplies the neutral defaults of a map part: no bounds, empty update steps and a position at the
 * origin, for derived classes to override.
 */
#include "world/LayerPart.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CLayerPart, 1.0f, CPersistentObject)
void CLayerPart::DeclareProperties(CPropertyBuilder<CLayerPart>&) {}

bool CLayerPart::GetBounds(CRect&, int, int)
{
  return false;
}

void CLayerPart::PreUpdate(float) {}
void CLayerPart::MidUpdate(float) {}
void CLayerPart::Update(float) {}

void CLayerPart::GetPosition(SFloatPair& position) const
{
  position = {0.0f, 0.0f};
}

void CLayerPart::SetFlags(std::uint32_t bits)
{
  m_flags |= bits;
}

void CLayerPart::ClearFlags(std::uint32_t bits)
{
  m_flags &= ~bits;
}

void CLayerPart::OnAddedToLayer() {}
void CLayerPart::OnRemovedFromLayer() {}
void CLayerPart::DeleteAllAIs() {}

// GetPosition is virtual, so an override shifts the measure. From the origin, the point (3, 2)
// with yFactor 2 gives 9 + 16 = 25.
float CLayerPart::DistanceSquaredTo(const SFloatPair& point, float yFactor) const
{
  SFloatPair position;
  GetPosition(position);
  const float dx = point.x - position.x;
  const float dy = (point.y - position.y) * yFactor;
  return dx * dx + dy * dy;
}

void CLayerPart::SetLayer(CLayer* layer)
{
  m_layer = layer;
}
