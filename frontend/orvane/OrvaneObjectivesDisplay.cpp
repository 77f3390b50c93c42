/*
 * Binds the objectives list's position, size and line spacing to named properties.
 */
#include "frontend/orvane/OrvaneObjectivesDisplay.h"

#include "frontend/orvane/MenuLayoutProperties.h"

IMPLEMENT_PERSISTENT(COrvaneObjectivesDisplay, 1.0f, COrvaneMenuDefinition)

void COrvaneObjectivesDisplay::DeclareProperties(CPropertyBuilder<COrvaneObjectivesDisplay>& p)
{
  using Self = COrvaneObjectivesDisplay;
  Live(p.Point("ObjectiveDisplay Pos", &Self::m_objectiveDisplayPos));
  Live(p.Point("ObjectiveDisplay Size", &Self::m_objectiveDisplaySize));
  // The header also hands this spacing out by reference for windows that read it at every draw, so
  // it has to remain a stored member.
  p.AddDescriptor(new CUnsignedProperty("Objective Display Spacing", nullptr,
                                        CFieldAccess::Of(&Self::m_objectiveDisplaySpacing), 4, 1, 2, 0, 1000));
}
