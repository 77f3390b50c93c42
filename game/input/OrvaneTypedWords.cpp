/*
 * Registers typed words with the shared word list and holds the switch that two of them depend on.
 * The callbacks take no arguments, so each finds the game through GetOrvane and checks for itself
 * whether it may act. The switch is one flag for the whole program: the toggle word flips it
 * during play, and other code reads or sets it through the accessors at the end.
 */
#include "game/input/OrvaneTypedWords.h"

#include "core/EngineState.h"
#include "core/LocalizedTextTable.h"
#include "entities/EntityDestructable.h"
#include "game/Orvane.h"
#include "game/input/TypedWordList.h"
#include "kernel/Action.h"
#include "missions/MissionDescription.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetSession.h"

namespace
{
constexpr float kCheatTextSeconds = 5.0f;
constexpr float kCheatRepairAmount = 100000.0f;

bool g_cheatsEnabled = false;
// Registered during static initialisation, so that an engine state reset also turns the switch
// off.
const bool kCheatsResetRegistered = AddEngineStateReset([] { g_cheatsEnabled = false; });

void ToggleCheats()
{
  COrvane* game = GetOrvane();
  if (game == nullptr || !game->IsPlaying() || !game->IsPlayingInGame()) {
    return;
  }
  g_cheatsEnabled = !g_cheatsEnabled;
  game->GetRoles().GetOverlays().ShowStatusText(Translate(g_cheatsEnabled ? "Cheats Enabled" : "Cheats Disabled"),
                                                kCheatTextSeconds);
}

void WinMission()
{
  COrvane* game = GetOrvane();
  if (!g_cheatsEnabled || game == nullptr) {
    return;
  }
  const CNetSession* session = game->GetNetSession();
  // In a network session only the host goes on to run the win action; without a session the local
  // game runs it.
  if (session != nullptr && !session->IsHost()) {
    return;
  }
  CMissionDescription* mission = game->GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription();
  if (mission == nullptr) {
    return;
  }
  if (CAction* win = game->GetOrvaneSaveData().GetMissionProgress().GetObjectives().GetWinAction()) {
    CAction::RunForObject(win, game->GetActiveLayer(), nullptr, nullptr, nullptr, mission);
  }
}

void RepairTeam()
{
  COrvane* game = GetOrvane();
  if (!g_cheatsEnabled || game == nullptr) {
    return;
  }
  for (CLayerPart* member : game->GetOrvaneSaveData().GetCurrentTeam()) {
    // The cast skips null entries and members that can't be repaired.
    if (auto* destructable = dynamic_cast<CEntityDestructable*>(member)) {
      destructable->Repair(kCheatRepairAmount);
    }
  }
}
} // namespace

void InstallTypedWords()
{
  CTypedWordList& words = CTypedWordList::GetInstance();
  const struct {
    const char* word;
    CTypedWordList::Callback callback;
  } kWords[] = {{"ZAFQ", &WinMission}, {"TRAZO", &RepairTeam}, {"PLOVKUN", &ToggleCheats}};
  // One list serves the run; a game object made again finds its words there.
  for (const auto& entry : kWords) {
    if (!words.Contains(entry.word)) {
      words.Add(entry.word, entry.callback);
    }
  }
  words.Install();
}

bool AreCheatsEnabled()
{
  return g_cheatsEnabled;
}

// Sets the flag directly, without the toggle's test for a running game and without its status
// text.
void SetCheatsEnabled(bool enabled)
{
  g_cheatsEnabled = enabled;
}
