/*
 * Saves a monitored part by reference with its two half sizes; the slot is left out, so the list
 * must set it again after a load.
 */
#include "kernel/map/UpdateMonitorInfo.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CUpdateMonitorInfo, 1.0f, CPersistentObject)

void CUpdateMonitorInfo::DeclareProperties(CPropertyBuilder<CUpdateMonitorInfo>& p)
{
  p.ObjectRef("Update Part", &CUpdateMonitorInfo::m_part, CLayerPart::GetStaticClassInfo());
  p.Unsigned("Half Width", &CUpdateMonitorInfo::m_halfWidth);
  p.Unsigned("Half Height", &CUpdateMonitorInfo::m_halfHeight);
}

CLayerPart* CUpdateMonitorInfo::GetPart() const
{
  // The cast relies on the property being declared with CLayerPart's class.
  return static_cast<CLayerPart*>(m_part.GetObject());
}

void CUpdateMonitorInfo::SetPart(CLayerPart* part)
{
  m_part.Set(part);
}
