#include "missions/OrvaneSaveData.h"

#include "core/PropertyBuilder.h"
#include "world/LayerPart.h"

IMPLEMENT_PERSISTENT(COrvaneSaveData, 1.0f, CPersistentObject)

void COrvaneSaveData::DeclareProperties(CPropertyBuilder<COrvaneSaveData>&) {}

void COrvaneSaveData::AddNoise(CLayerPart* source, float radius, float time)
{
  if (source == nullptr) {
    return;
  }
  SNoise noise{};
  source->GetPosition(noise.point);
  noise.radius = radius;
  noise.time = time;
  m_noises.push_back(noise);
}
