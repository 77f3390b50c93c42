/*
 * Declares a team entry's two saved properties: the spawn point's name as text, and the model as a
 * list index.
 */
#include "kernel/map/TeamInfo.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"

IMPLEMENT_PERSISTENT(CTeamInfo, 4.0f, CPersistentObject)

void CTeamInfo::DeclareProperties(CPropertyBuilder<CTeamInfo>& p)
{
  p.CharString("Spawn Point Name", &CTeamInfo::m_spawnPointName);
  p.AddDescriptor(
      new CIndexEnumProperty("Model Type", CFieldAccess::Of(&CTeamInfo::m_modelType), 4, &GetModelTableList, 1, false));
}
