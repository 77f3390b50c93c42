/*
 * Gives each segment the same cost without reading any argument.
 */
#include "kernel/map/UnitCostPathChecker.h"

float CUnitCostPathChecker::GetCost(CLayerPart*, const SIntPair&, const SIntPair&)
{
  return 1.0f;
}
