/*
 * Registers the two frame classes under their content names and finds the CFrame inside a
 * persistent object.
 */
#include "graphics/PersistentFrame.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_NAMED(CPersistentFrameInterface, "CFrameInterface", 1.0f, CPersistentObject, true)

void CPersistentFrameInterface::DeclareProperties(CPropertyBuilder<CPersistentFrameInterface>&) {}

IMPLEMENT_PERSISTENT_NAMED(CPersistentFrame, "CFrame", 1.0f, CPersistentFrameInterface, false)

void CPersistentFrame::DeclareProperties(CPropertyBuilder<CPersistentFrame>&) {}

CFrame* CPersistentFrame::FrameOf(CPersistentObject* object)
{
  // CFrame is the second base, so the conversion may shift the pointer; IsKindOf must pass first.
  return object != nullptr && object->IsKindOf(GetStaticClassInfo()) ? static_cast<CPersistentFrame*>(object) : nullptr;
}
