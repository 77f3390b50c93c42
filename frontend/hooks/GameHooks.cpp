/*
 * Keeps one entry of hook objects per game and copies the latest registration into the separate
 * current-object globals. Find reads a game's own entry, while the three Find helpers fall back to
 * the current object. No object is owned here, so a game has to call Clear before its objects go.
 */
#include "frontend/hooks/GameHooks.h"

#include "core/EngineState.h"

#include "frontend/hooks/ControlLock.h"
#include "frontend/hooks/InGameCommands.h"
#include "frontend/hooks/InfoBarGame.h"
#include "frontend/hooks/MainMenuGame.h"
#include "frontend/hooks/MissionFlow.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{
using SGameEntry = std::pair<const CLayerGame*, SGameHooks>;

// Few games live at once (one, or a host and its clients in one process).
std::vector<SGameEntry>& RegisteredGames()
{
  // As a function static the vector is built on first use, even if that comes during static
  // initialisation.
  static std::vector<SGameEntry> games;
  return games;
}

// The games' destructors clear their entries; a game a test leaks leaves
// none behind for the next test.
const bool kRegisteredGamesResetAdded = AddEngineStateReset([] { RegisteredGames().clear(); });

std::vector<SGameEntry>::iterator FindEntry(const CLayerGame* game)
{
  std::vector<SGameEntry>& games = RegisteredGames();
  return std::find_if(games.begin(), games.end(), [game](const SGameEntry& entry) { return entry.first == game; });
}

// The type_identity_t parameter takes no part in deduction, so Hook comes from get and set alone.
// If game B registered after game A, clearing A leaves B's objects current.
template <class Hook> void ForgetCurrent(Hook* (*get)(), void (*set)(Hook*), std::type_identity_t<Hook>* object)
{
  if (object != nullptr && get() == object) {
    set(nullptr);
  }
}
} // namespace

void CGameHooks::Register(const CLayerGame* game, const SGameHooks& hooks)
{
  // Clearing first keeps a single entry per game, which FindEntry's first match relies on.
  Clear(game);
  RegisteredGames().emplace_back(game, hooks);
  // Null hooks are set too, so an object this game lacks also stops being current for an older
  // game. The net game starter has no setter here and stays in the entry.
  SetInGameCommands(hooks.inGameCommands);
  SetMissionFlow(hooks.missionFlow);
  SetInfoBarGame(hooks.infoBarGame);
  SetMainMenuGame(hooks.mainMenuGame);
  SetControlLock(hooks.controlLock);
}

void CGameHooks::Clear(const CLayerGame* game)
{
  const auto entry = FindEntry(game);
  if (entry == RegisteredGames().end()) {
    return;
  }
  const SGameHooks& hooks = entry->second;
  ForgetCurrent(&GetInGameCommands, &SetInGameCommands, hooks.inGameCommands);
  ForgetCurrent(&GetMissionFlow, &SetMissionFlow, hooks.missionFlow);
  ForgetCurrent(&GetInfoBarGame, &SetInfoBarGame, hooks.infoBarGame);
  ForgetCurrent(&GetMainMenuGame, &SetMainMenuGame, hooks.mainMenuGame);
  ForgetCurrent(&GetControlLock, &SetControlLock, hooks.controlLock);
  // Erased last, because hooks refers into this entry.
  RegisteredGames().erase(entry);
}

SGameHooks CGameHooks::Find(const CLayerGame* game)
{
  const auto entry = FindEntry(game);
  return entry != RegisteredGames().end() ? entry->second : SGameHooks{};
}

CInGameCommands* CGameHooks::FindInGameCommands(const CLayerGame* game)
{
  CInGameCommands* commands = Find(game).inGameCommands;
  return commands != nullptr ? commands : GetInGameCommands();
}

CMissionFlow* CGameHooks::FindMissionFlow(const CLayerGame* game)
{
  CMissionFlow* flow = Find(game).missionFlow;
  return flow != nullptr ? flow : GetMissionFlow();
}

CControlLock* CGameHooks::FindControlLock(const CLayerGame* game)
{
  CControlLock* lock = Find(game).controlLock;
  return lock != nullptr ? lock : GetControlLock();
}
