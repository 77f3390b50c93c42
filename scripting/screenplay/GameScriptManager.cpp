#include "scripting/screenplay/GameScriptManager.h"

#include "core/PropertyBuilder.h"
#include "world/LayerGameHooks.h"

namespace
{
// A game without a process of its own ends the one it is handed at once.
void FinishProcess(CGameScriptManager* process, CGameContext* game)
{
  process->SetGameContext(game);
  process->Finish();
}
const bool kFinishProcessSet = (GetLayerGameHooks().finishProcess = &FinishProcess, true);
} // namespace

IMPLEMENT_PERSISTENT_ABSTRACT(CGameScriptManager, 1.0f, CPersistentObject)

void CGameScriptManager::DeclareProperties(CPropertyBuilder<CGameScriptManager>&) {}
