/*
 * Keeps the single pointer to the registered host; it is borrowed, never deleted here.
 */
#include "scripting/GameScriptManager.h"

#include "core/EngineState.h"
#include "core/PropertyBuilder.h"

namespace
{
CGameScriptHost* g_host = nullptr;

// Exists for its initializer, which registers the reset at static initialization; without it a
// stale host would outlive an engine-state reset.
const bool kHostReset = (AddEngineStateReset([] { g_host = nullptr; }), true);
} // namespace

IMPLEMENT_PERSISTENT_ABSTRACT(CGameScriptManager, 1.0f, CPersistentObject)

void CGameScriptManager::DeclareProperties(CPropertyBuilder<CGameScriptManager>&) {}

void SetGameScriptHost(CGameScriptHost* host)
{
  g_host = host;
}

CGameScriptHost* GetGameScriptHost()
{
  return g_host;
}
