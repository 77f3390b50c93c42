/*
 * Adds an activate entry to the shared event log before the base activation, so it precedes
 * anything that call logs.
 */
#include "kit/kernel/LayerTestPart.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CLayerTestPart, 1.0f, CGridTestPart)

void CLayerTestPart::DeclareProperties(CPropertyBuilder<CLayerTestPart>&) {}

void CLayerTestPart::Activate()
{
  Events().push_back(std::string("activate ") + GetName());
  CGridTestPart::Activate();
}
