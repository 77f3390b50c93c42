#include "scripting/Action.h"

#include "core/PropertyBuilder.h"

#include <cstdio>

IMPLEMENT_PERSISTENT_ABSTRACT(CAction, 1.0f, CPersistentObject)

void CAction::DeclareProperties(CPropertyBuilder<CAction>&) {}

bool CAction::RunIndexed(CPersistentObject* layer, CLayerPart* triggerPart, CPersistentObject* triggerAI,
                         CLayerPart* instigator, CPersistentObject* owner, int index)
{
  if (m_running) {
    return false;
  }
  std::snprintf(m_traceName, sizeof m_traceName, "Action #%d", index + 1);
  m_running = true;
  const bool result = Run(layer, triggerPart, triggerAI, instigator, owner);
  m_running = false;
  return result;
}
