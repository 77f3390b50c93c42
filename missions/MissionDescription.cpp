#include "missions/MissionDescription.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "rules/DialogLineProperty.h"
#include "rules/DialogScript.h"

IMPLEMENT_PERSISTENT(CMissionDescription, 1.0f, CPersistentObject)

void CMissionDescription::DeclareProperties(CPropertyBuilder<CMissionDescription>& p)
{
  p.AddDescriptor(new CIndexEnumProperty("Net Lobby Script", CFieldAccess::Of(&CMissionDescription::m_netLobbyScript),
                                         4, &GetDialogScriptList, 1, false));
  p.AddDescriptor(new CDialogLineProperty("Net Lobby Text", CFieldAccess::Of(&CMissionDescription::m_netLobbyText),
                                          CFieldAccess::Of(&CMissionDescription::m_netLobbyScript)));
}
