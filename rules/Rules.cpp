#include "rules/Rules.h"

#include "core/PropertyBuilder.h"
#include "graphics/Font.h"
#include "graphics/Model.h"

namespace
{
CNamedList* FontList()
{
  return &GetFontTable();
}
} // namespace

IMPLEMENT_PERSISTENT(CRules, 1.0f, CPersistentObject)

void CRules::DeclareProperties(CPropertyBuilder<CRules>& p)
{
  p.String("First Map Name", &CRules::m_firstMapName, "");
  p.String("First Map Spawn Point", &CRules::m_firstMapSpawnPoint, "");
  // An empty name is entry 0, so rules read before the tables are filled
  // still read.
  p.AddDescriptor(new CIndexEnumProperty("Default Player Model", CFieldAccess::Of(&CRules::m_defaultPlayerModel), 4,
                                         &GetModelTableList, 1, false));
  p.Float("Camera Bound Width", &CRules::m_cameraBoundWidth, 142.0f);
  p.Float("Camera Bound Height", &CRules::m_cameraBoundHeight, 106.0f);
  p.Int("Startup Song", &CRules::m_startupSong, 0);
  p.AddDescriptor(
      new CIndexEnumProperty("Window Font", CFieldAccess::Of(&CRules::m_windowFont), 4, &FontList, 1, false));
  p.Embedded("Banter/Banter", &CRules::m_banter);
}
