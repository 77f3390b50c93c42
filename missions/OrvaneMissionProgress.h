#pragma once
// COrvaneMissionProgress: where the campaign stands, as a role of the live
// state: the current and the next mission, the mission clock, the current
// objectives, the score, the mission's statistics, the banter already
// played, the active process and the difficulty. What of it is saved is a
// property of the live state (COrvaneSaveData holds those fields, in the
// order written); this role is what reads and changes them.

#include "core/ObjectProperties.h"
#include "kernel/live/MissionState.h"

#include <cstdint>

class CGameScriptManager;
class CLayerPart;
class CMissionDescription;
class CMissionObjectiveManager;
class CPersistentObject;

class COrvaneMissionProgress : public IMissionState
{
public:
  // The saved fields of the live state it works on, and the live state
  // itself, through whose properties the banter flags grow.
  struct SSavedFields {
    float& missionTime;
    std::int32_t& currentMission;
    std::int32_t& nextMission;
    TObjectPtr<CMissionObjectiveManager>& currentObjectives;
    TArray<std::uint8_t>& banterUsed;
    TObjectPtr<CGameScriptManager>& gameScript;
    std::int32_t& score;
  };
  COrvaneMissionProgress(CPersistentObject& owner, const SSavedFields& fields) : m_owner(owner), m_saved(fields) {}
  COrvaneMissionProgress(const COrvaneMissionProgress&) = delete;
  COrvaneMissionProgress& operator=(const COrvaneMissionProgress&) = delete;

  // A new campaign: one cleared banter flag per banter screenplay, the first
  // mission next, mission 0 current and its clock at 0.
  void StartCampaign(std::uint32_t banterCount, int firstMission);

  // --- Mission ---
  // The current objectives, made empty on first use.
  CMissionObjectiveManager& GetObjectives();
  bool HasObjectives() const;
  // Deletes the current objectives (a new mission starts).
  void ResetObjectives();
  // "Score": the total of the missions played. Saturates instead of wrapping.
  int GetScore() const { return m_saved.score; }
  void AddScore(int points);
  // "Current Mission" and "Next Mission": indices in the mission table.
  int GetCurrentMission() const { return m_saved.currentMission; }
  void SetCurrentMission(int index) { m_saved.currentMission = index; }
  int GetNextMission() const { return m_saved.nextMission; }
  void SetNextMission(int index) { m_saved.nextMission = index; }
  // The mission table's entry named by the path without its extension (the
  // last four characters) becomes current; nothing for a name the table
  // lacks or a path too short to have one.
  void SetCurrentMissionByFile(const char* path);
  float GetMissionTime() const { return m_saved.missionTime; }
  // One step of play that is not paused: the mission clock runs.
  void AdvanceClock(float step) { m_saved.missionTime += step; }
  // The description of the current mission; null without one.
  CMissionDescription* GetCurrentMissionDescription() const;
  // A mission starts: no objectives, the mission clock at 0.
  void ClearObjectives();
  // Play starts: the mission's objectives are copied in (none given: none
  // copied); the mission statistics start at 0 either way.
  void LoadObjectivesFromMission(const CMissionDescription* mission);
  // A part died anywhere in play: the current objectives hear it (protect,
  // need-item and rescue objectives react), and a dead enemy is counted.
  void OnPartDied(CLayerPart* part);
  // After a mission: the next one becomes current, and none follows it yet.
  void AdvanceToNextMission();

  // The statistics of the mission being played; not saved.
  struct SMissionStatistics {
    float enemiesDied = 0.0f;
    float damageSums[2] = {0.0f, 0.0f};
    // Reset with the others; nothing reads it.
    float unread = 0.0f;
  };
  SMissionStatistics& GetMissionStatistics() { return m_statistics; }

  // --- Banter ---
  // The "banter used" flag of entry i of the rules' banter list; the flags
  // grow on demand up to kMaxBanterFlags. -1, another negative index or one
  // past that bound reads false and grows nothing.
  static constexpr int kMaxBanterFlags = 65536;
  bool IsBanterUsed(int index) override;
  void SetBanterUsed(int index) override;
  std::uint32_t GetBanterFlagCount() const { return m_saved.banterUsed.GetCount(); }
  // One cleared flag per banter screenplay (a new game).
  void ResetBanterFlags(std::uint32_t count);

  // --- Process ---
  // The active process ("Debug/Game Script"), owned and saved with the game;
  // the game object starts, steps and ends it. Null when none runs.
  CGameScriptManager* GetGameScript() const;
  // Holds the process (the previous one must have been taken first).
  void SetGameScript(CGameScriptManager* process);
  // Gives the process up without ending it.
  CGameScriptManager* TakeGameScript();

  // --- Difficulty ---
  // Stores it (0 and below become 1) and writes it to the settings file,
  // section "Options", key "Difficulty". Not saved with the game.
  void SetDifficulty(int difficulty);
  int GetDifficulty() const { return m_difficulty; }

private:
  void GrowBanterFlags(std::uint32_t count);

  CPersistentObject& m_owner;
  SSavedFields m_saved;
  int m_difficulty = 1;
  SMissionStatistics m_statistics;
};
