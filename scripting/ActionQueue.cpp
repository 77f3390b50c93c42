/*
 * Registers the queue class, which declares no properties of its own.
 */
#include "scripting/ActionQueue.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CActionQueue, 1.0f, CPersistentObject)

void CActionQueue::DeclareProperties(CPropertyBuilder<CActionQueue>&) {}
