#include "scripting/screenplay/GameScriptManager.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CGameScriptManager, 1.0f, CPersistentObject)

void CGameScriptManager::DeclareProperties(CPropertyBuilder<CGameScriptManager>&) {}
