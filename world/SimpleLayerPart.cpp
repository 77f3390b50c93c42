/*
 * Keeps a part's stored point in step with the layer's grid and the terrain beneath it; the
 * property setters take the same path as SetPosition.
 */
#include "world/SimpleLayerPart.h"

#include "core/PropertyBuilder.h"
#include "kernel/Layer.h"
#include "kernel/map/SortList2D.h"

#include <cmath>

IMPLEMENT_PERSISTENT_ABSTRACT(CSimpleLayerPart, 1.0f, CLayerPart)

void CSimpleLayerPart::DeclareProperties(CPropertyBuilder<CSimpleLayerPart>& p)
{
  p.Float("Position/X", &CSimpleLayerPart::m_x).Unit("Pixels").Setter(&CSimpleLayerPart::SetPositionX);
  p.Float("Position/Y", &CSimpleLayerPart::m_y).Unit("Pixels").Setter(&CSimpleLayerPart::SetPositionY);
}

void CSimpleLayerPart::SetPosition(float x, float y)
{
  // While m_x and m_y still hold the old point, this refreshes the terrain the part is about to
  // uncover.
  UpdatePlacement();
  m_x = x;
  m_y = y;
  UpdatePlacement();
}

int CSimpleLayerPart::GetXInt() const
{
  // In that mode 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::lrint(m_x));
}

int CSimpleLayerPart::GetYInt() const
{
  return static_cast<int>(std::lrint(m_y));
}

const char* CSimpleLayerPart::GetDescription() const
{
  return GetClassInfo()->GetDisplayName();
}

void CSimpleLayerPart::UpdatePlacement()
{
  CLayer* layer = GetLayer();
  if (layer == nullptr) {
    return;
  }
  if (layer->GetGrid() != nullptr) {
    layer->GetGrid()->Refile(this);
  }
  RefreshTerrainUnder();
}
