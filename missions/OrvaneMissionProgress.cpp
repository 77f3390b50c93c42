/*
 * Works on the live state's campaign fields through references, so a change made here is a change
 * to what gets saved; the statistics and the difficulty are kept in the role itself. Banter flags
 * are read and set in place, but their array is resized through the owner's "Banter Used"
 * property. Clearing the objectives also restarts the clock, and loading a mission's objectives
 * also restarts the statistics. Moving on to another mission takes whatever index was stored as
 * next beforehand.
 */
#include "missions/OrvaneMissionProgress.h"

#include "core/SettingsFile.h"
#include "kernel/LayerPart.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/OrvaneSaveData.h"
#include "scripting/screenplay/GameScriptManager.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

void COrvaneMissionProgress::StartCampaign(std::uint32_t banterCount, int firstMission)
{
  ResetBanterFlags(banterCount);
  m_saved.nextMission = firstMission;
  m_saved.currentMission = 0;
  m_saved.missionTime = 0.0f;
}

// --- Mission ---

CMissionObjectiveManager& COrvaneMissionProgress::GetObjectives()
{
  if (!m_saved.currentObjectives) {
    m_saved.currentObjectives.Reset(new CMissionObjectiveManager());
  }
  return *m_saved.currentObjectives.Get();
}

// Asks without creating, whereas GetObjectives makes an empty manager when there is none.
bool COrvaneMissionProgress::HasObjectives() const
{
  return static_cast<bool>(m_saved.currentObjectives);
}

void COrvaneMissionProgress::ResetObjectives()
{
  m_saved.currentObjectives.Reset();
}

void COrvaneMissionProgress::AddScore(int points)
{
  // The sum is taken in 64 bits so that it cannot overflow before the clamp: a score of 2147483647
  // plus 10 stays 2147483647.
  const long long sum = static_cast<long long>(m_saved.score) + points;
  m_saved.score = static_cast<std::int32_t>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

void COrvaneMissionProgress::SetCurrentMissionByFile(const char* path)
{
  const std::size_t length = path != nullptr ? std::strlen(path) : 0;
  if (length <= 4) {
    return;
  }
  // Cuts four characters whatever they are: "Camp1.mis" has nine, which leaves "Camp1" to look up.
  const std::string name(path, length - 4);
  const int index = GetMissionDescriptionTable().Find(name.c_str());
  if (index >= 0) {
    m_saved.currentMission = index;
  }
}

CMissionDescription* COrvaneMissionProgress::GetCurrentMissionDescription() const
{
  return m_saved.currentMission >= 0 ? GetMissionDescriptionTable().GetMission(m_saved.currentMission) : nullptr;
}

void COrvaneMissionProgress::ClearObjectives()
{
  m_saved.currentObjectives.Reset();
  m_saved.missionTime = 0.0f;
}

void COrvaneMissionProgress::LoadObjectivesFromMission(const CMissionDescription* mission)
{
  if (mission != nullptr) {
    GetObjectives().CopyFrom(mission->GetObjectives());
  }
  // Stands outside the test, so the statistics restart even when no mission is given.
  m_statistics = SMissionStatistics();
}

void COrvaneMissionProgress::OnPartDied(CLayerPart* part)
{
  if (part == nullptr) {
    return;
  }
  // GetObjectives creates a manager if need be, so the event has a receiver even before objectives
  // are loaded.
  GetObjectives().OnEvent(part->GetLayer(), CMissionObjective::EventSomeoneDied, part);
  CLayerGame* game = GetLayerGame();
  const std::uint32_t enemy = game != nullptr ? game->GetEnemyCategoryMask() : 0;
  // One shared category bit makes the part an enemy; without a game the mask is 0 and nothing is
  // counted.
  if (enemy != 0 && (part->GetFlags() & enemy) != 0) {
    m_statistics.enemiesDied += 1.0f;
  }
}

void COrvaneMissionProgress::AdvanceToNextMission()
{
  m_saved.currentMission = m_saved.nextMission;
  // A second call with no SetNextMission in between therefore makes mission 0 current.
  m_saved.nextMission = 0;
}

// --- Banter ---

void COrvaneMissionProgress::GrowBanterFlags(std::uint32_t count)
{
  // Only ever adds flags, each cleared: with 3 flags and a count of 6, three zeros are appended
  // and the first three keep their values.
  auto& flags = SaveDataProperty<CArrayProperty>("Banter Used");
  while (m_saved.banterUsed.GetCount() < count) {
    *static_cast<std::uint8_t*>(flags.AppendElement(PropertyTarget(&m_owner))) = 0;
  }
}

bool COrvaneMissionProgress::IsBanterUsed(int index)
{
  // The bound is tested before growing, because even a read enlarges the array to index + 1 flags.
  if (index < 0 || index >= kMaxBanterFlags) {
    return false;
  }
  GrowBanterFlags(static_cast<std::uint32_t>(index) + 1);
  return m_saved.banterUsed[static_cast<std::uint32_t>(index)] != 0;
}

void COrvaneMissionProgress::SetBanterUsed(int index)
{
  if (index < 0 || index >= kMaxBanterFlags) {
    return;
  }
  GrowBanterFlags(static_cast<std::uint32_t>(index) + 1);
  m_saved.banterUsed[static_cast<std::uint32_t>(index)] = 1;
}

void COrvaneMissionProgress::ResetBanterFlags(std::uint32_t count)
{
  // Emptied first, since growing alone would keep the old flags and their values.
  SaveDataProperty<CArrayProperty>("Banter Used").Resize(PropertyTarget(&m_owner), 0);
  GrowBanterFlags(count);
}

// --- Process ---

CGameScriptManager* COrvaneMissionProgress::GetGameScript() const
{
  return m_saved.gameScript.Get();
}

void COrvaneMissionProgress::SetGameScript(CGameScriptManager* process)
{
  m_saved.gameScript.Reset(process);
}

CGameScriptManager* COrvaneMissionProgress::TakeGameScript()
{
  CPersistentObject* held = m_saved.gameScript.Release();
  auto* process = dynamic_cast<CGameScriptManager*>(held);
  // An object of another type would be returned as null and lost once released, so it is deleted
  // here.
  if (process == nullptr) {
    delete held;
  }
  return process;
}

// --- Difficulty ---

void COrvaneMissionProgress::SetDifficulty(int difficulty)
{
  m_difficulty = std::max(difficulty, 1);
  WriteSettingInt(GetSettingsFileName(), "Options", "Difficulty", m_difficulty);
}
