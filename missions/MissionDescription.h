#pragma once
// CMissionDescription: one mission, read from its ".MDS" object file below
// "Levels": its name and map, which screens of the mission flow appear, the
// briefing and debriefing scripts, the objectives, the start team, the items
// the team needs, may borrow or is advised to take, the network lobby's text
// and the music. Read-only at run time but for the shuffle of its random
// songs.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"
#include "missions/BriefingScript.h"
#include "missions/MissionObjectiveManager.h"

#include <cstdint>
#include <vector>

class CRandom;

class CMissionDescription : public CPersistentObject
{
  DECLARE_PERSISTENT(CMissionDescription)
public:
  const char* GetMissionName() const { return m_missionName.GetText(); }
  const char* GetMapName() const { return m_mapName.GetText(); }
  int GetCutsceneMovie() const { return m_cutsceneMovie; }
  bool ShowsBriefing() const { return m_showBriefing != 0; }
  bool ShowsTeamSelection() const { return m_showTeamSelection != 0; }
  bool ShowsDebriefing() const { return m_showDebriefing != 0; }
  // The entry of the quellor-background list the team selection shows.
  int GetQuellorBackground() const { return m_quellorBackground; }
  bool EndsGameAfterMission() const { return m_endGameAfterMission != 0; }
  int GetBriefingMovie() const { return m_briefingMovie; }
  bool LoopsBriefingMovie() const { return m_loopBriefingMovie != 0; }
  CBriefingScript& GetBriefingScript() { return m_briefingScript; }
  CBriefingScript& GetDebriefingScript() { return m_debriefScript; }
  unsigned GetMaxMembersToStart() const { return m_maxMembersToStart; }
  bool OverridesSelectedTeam() const { return m_overrideSelectedTeam != 0; }
  // Whether the roster index is one of "Who Should Start".
  bool IsInStartTeam(int rosterIndex) const;
  // "Start Team/Who Should Start": roster indices.
  std::vector<int> GetStartTeam() const;
  // "Temporary/Temp Items": item-definition indices the team holds only for
  // this mission.
  std::vector<int> GetTemporaryItems() const;
  CMissionObjectiveManager& GetObjectives() { return m_objectives; }
  const CMissionObjectiveManager& GetObjectives() const { return m_objectives; }
  bool IsAvailableInNetGame() const { return m_availableInNetGame != 0; }
  int GetNetLobbyScript() const { return m_netLobbyScript; }
  int GetNetLobbyText() const { return m_netLobbyText; }
  // Choosing another lobby script starts the line choice over at "!None".
  void SetNetLobbyScript(int script);
  int GetBriefingMusic() const { return m_briefingMusic; }
  int GetDebriefingMusic() const { return m_debriefingMusic; }
  int GetPrimarySong() const { return m_primarySong; }
  // "Need/Items" and "Recommend/Recommended Items": item-definition indices.
  std::vector<int> GetNeededItems() const;
  std::vector<int> GetRecommendedItems() const;

  // A new order of the random songs; the song heard last never comes first.
  void ShuffleRandomSongs(CRandom& random);
  // The music-list index of the next random song, reshuffling when the
  // order is used up; -1 without random songs.
  int NextRandomSongIndex(CRandom& random);
  // Its name in the music list; null without random songs.
  const char* NextRandomSong();

  // The briefing keys of older descriptions (alternating script and line
  // names); other undeclared keys are skipped as usual.
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;

private:
  CRefString m_missionName;
  float m_startingDatrix = 0.0f;
  std::int32_t m_cutsceneMovie = 0;
  std::uint8_t m_showBriefing = 1;
  std::uint8_t m_showTeamSelection = 1;
  std::uint8_t m_showDebriefing = 1;
  std::int32_t m_quellorBackground = 0;
  std::uint8_t m_endGameAfterMission = 0;
  CRefString m_mapName;
  std::int32_t m_briefingMovie = 0;
  std::uint8_t m_loopBriefingMovie = 0;
  CBriefingScript m_briefingScript;
  CBriefingScript m_debriefScript;
  std::uint32_t m_maxMembersToStart = 6;
  std::uint8_t m_overrideSelectedTeam = 0;
  TArray<std::int32_t> m_whoShouldStart;
  TArray<std::int32_t> m_neededItems;
  TArray<std::int32_t> m_temporaryItems;
  TArray<std::int32_t> m_recommendedItems;
  CMissionObjectiveManager m_objectives;
  std::uint8_t m_availableInNetGame = 1;
  // Index into the "Dialog Scripts" table, and a line of that script.
  std::int32_t m_netLobbyScript = 0;
  std::int32_t m_netLobbyText = 0;
  std::int32_t m_briefingMusic = 0;
  std::int32_t m_debriefingMusic = 0;
  std::int32_t m_primarySong = 0;
  TArray<std::int32_t> m_randomSongs;

  // Run-time: the shuffled music-list indices and the next position (-1:
  // never shuffled).
  std::vector<std::int32_t> m_songOrder;
  int m_songPosition = -1;
};
