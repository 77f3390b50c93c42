/*
 * Declares a list of decorations as persistent data and looks them up by index.
 */
#include "ui/SchematicRenderer.h"

#include "core/PropertyBuilder.h"
#include "ui/Nernie.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CSchematicRenderer, 1.0f, CPersistentObject)

void CSchematicRenderer::DeclareProperties(CPropertyBuilder<CSchematicRenderer>& p)
{
  p.Array("Nernies/Nernie", &CSchematicRenderer::m_nernies, ObjectElement("Nernie", CNernie::GetStaticClassInfo()));
}

CNernie* CSchematicRenderer::GetNernie(int index) const
{
  // The range is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= GetNernieCount()) {
    return nullptr;
  }
  return m_nernies[static_cast<std::uint32_t>(index)].Get();
}
