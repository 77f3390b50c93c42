#include "ui/Nernie.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CNernie, 1.0f, CPersistentObject)

void CNernie::DeclareProperties(CPropertyBuilder<CNernie>& p)
{
  p.Point("Position", &CNernie::m_position, {0, 0}).AlternateName("Text Pos");
}

void CNernie::GetPosition(int& x, int& y) const
{
  x = m_position.x;
  y = m_position.y;
}
