/*
 * Registers the polygon, adding no properties to its base class.
 */
#include "ai/WayPointsPolygon.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CWayPointsPolygon, 2.0f, CFreeRangePoly)

void CWayPointsPolygon::DeclareProperties(CPropertyBuilder<CWayPointsPolygon>&) {}
