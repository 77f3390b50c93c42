#include "rules/Rules.h"

#include "core/PropertyBuilder.h"
#include "graphics/Font.h"
#include "graphics/Model.h"
#include "rules/CustomRules.h"

namespace
{
CNamedList* FontList()
{
  return &GetFontTable();
}
} // namespace

IMPLEMENT_PERSISTENT(CRules, 3.0f, CPersistentObject)

void CRules::DeclareProperties(CPropertyBuilder<CRules>& p)
{
  p.String("First Map Name", &CRules::m_firstMapName, "Mission1 MainMap");
  p.String("First Map Spawn Point", &CRules::m_firstMapSpawnPoint, "");
  // The inventory classes sit above the rules: named, found once registered.
  p.Object("Players Initial Inventory", &CRules::m_playersInitialInventory, nullptr).BaseClassNamed("CInventory");
  // An empty name is entry 0, so rules read before the tables are filled
  // still read.
  p.AddDescriptor(new CIndexEnumProperty("Default Player Model", CFieldAccess::Of(&CRules::m_defaultPlayerModel), 4,
                                         &GetModelTableList, 1, false));
  p.Float("Camera Bound Width", &CRules::m_cameraBoundWidth, 142.0f);
  p.Float("Camera Bound Height", &CRules::m_cameraBoundHeight, 106.0f);
  // A track number: the music choices of the game's lists sit above the rules.
  p.Int("Startup Song", &CRules::m_startupSong, 0);
  p.AddDescriptor(
      new CIndexEnumProperty("Window Font", CFieldAccess::Of(&CRules::m_windowFont), 4, &FontList, 1, false));
  p.Object("Custom Rules", &CRules::m_customRules, CCustomRules::GetStaticClassInfo());
}

CCustomRules* CRules::GetCustomRules(const CClassInfo* classInfo) const
{
  CCustomRules* record = m_customRules.Get();
  return record != nullptr && classInfo != nullptr && record->IsKindOf(classInfo) ? record : nullptr;
}
