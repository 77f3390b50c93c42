/*
 * Declares the carry distance of a surface type and looks it up by table index, falling back to
 * 100 when no usable type is found.
 */
#include "rules/orvane/OrvaneSurfaceType.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(COrvaneSurfaceType, 1.0f, CSurfaceType)

void COrvaneSurfaceType::DeclareProperties(CPropertyBuilder<COrvaneSurfaceType>& p)
{
  p.Float("Max Distance", &COrvaneSurfaceType::m_maxDistance, 100.0f);
}

float GetSurfaceTypeMaxDistance(int surfaceType)
{
  constexpr float kOrdinaryDistance = 100.0f;
  CObjectFileTable& table = GetSurfaceTypeTable();
  if (table.GetEntryCount() == 0 ||
      static_cast<unsigned>(surfaceType) >= static_cast<unsigned>(table.GetEntryCount()) ||
      table.IsItemLoading(surfaceType)) {
    return kOrdinaryDistance;
  }
  // The dynamic cast gives null both for a null entry and for a surface type of another class.
  const auto* type = dynamic_cast<const COrvaneSurfaceType*>(table.GetEntry(surfaceType));
  return type != nullptr ? type->GetMaxDistance() : kOrdinaryDistance;
}
