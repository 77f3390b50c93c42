#pragma once
// COrvaneSaveData: the live game state, which is also what a saved game
// holds: the squad on the maps, the roster, the players' selections, orders
// and markers, the current and next mission with their objectives and
// clocks, the items discovered so far, the banter already played, the info
// and scanner texts, the noises and the score. Its 23 properties are its
// saved form, in the order written; it keeps those fields, the players'
// records and the listening to the parts it holds, and hands everything
// else to its roles, each a class of its own over the fields it works on:
//   COrvaneTeam             the squad, the roster, the initial and shown team
//   COrvaneSelections       the players' selections and stored groups
//   COrvaneSelectedItems    the items of a player's selection
//   COrvaneOrders           orders, walks to a point, movement modes
//   COrvaneMarkers          the marker models and pool, the highlighted items
//   COrvaneAlertsAndVision  each player's alert and vision cone
//   COrvaneNoise            the noises and the listening display
//   COrvaneTexts            the info text and the scanner read-out
//   COrvaneMissionProgress  missions, objectives, score, banter, process,
//                           difficulty
//   COrvaneDiscovery        the items discovered and kept for the briefing
// What the players' screens are told goes through the reports the game gives
// it (IOrvanePlayerReports). The model below missions/ reaches it by role,
// through the interfaces of CLiveState (kernel/live/).

#include "ai/noise/NoiseManager.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "entities/CurrentMoveList.h"
#include "entities/TemporaryEntityManager.h"
#include "kernel/live/LiveState.h"
#include "missions/OrvaneAlertsAndVision.h"
#include "missions/OrvaneDiscovery.h"
#include "missions/OrvaneMarkers.h"
#include "missions/OrvaneMissionProgress.h"
#include "missions/OrvaneNetSaveData.h"
#include "missions/OrvaneNoise.h"
#include "missions/OrvaneOrders.h"
#include "missions/OrvaneSelectedItems.h"
#include "missions/OrvaneSelections.h"
#include "missions/OrvaneTeam.h"
#include "missions/OrvaneTexts.h"
#include "scripting/screenplay/GameScriptManager.h"
#include "ui/SlowText.h"

#include <cstdint>
#include <vector>

class CGameContext;
class CGameScriptManager;
class CLayerPart;
class CMissionObjectiveManager;
class CTeamMemberInfo;
class IOrvanePlayerReports;

class COrvaneSaveData : public CLiveState
{
  DECLARE_PERSISTENT(COrvaneSaveData)
public:
  COrvaneSaveData();
  // Lets go of every member, marker, cone and alert it listens to, then the
  // properties.
  ~COrvaneSaveData() override;
  // Once the state and the maps were read and their references resolved:
  // the state listens again to every member, selected and moving part,
  // alert and vision cone it holds, as it did when they were set (a listener
  // list of the file is read and dropped).
  void AfterLoad() override;

  COrvaneSaveData& GetGameState() override { return *this; }
  const COrvaneSaveData& GetGameState() const override { return *this; }

  // "Died" and "Delete" of a member, marker owner, alert or vision cone take
  // it out of the records that hold it (see the .cpp); anything else goes to
  // the base.
  void Notify(CPersistentObject* sender, const char* text) override;

  // Where the team bar, the move-state buttons, members' health and the
  // vision state are sent; none tells nobody. Not owned.
  void SetPlayerReports(IOrvanePlayerReports* reports) { m_reports = reports; }
  IOrvanePlayerReports* GetPlayerReports() const { return m_reports; }

  // --- The roles ---
  COrvaneTeam& GetTeam() { return m_team; }
  const COrvaneTeam& GetTeam() const { return m_team; }
  COrvaneSelections& GetSelections() { return m_selections; }
  const COrvaneSelections& GetSelections() const { return m_selections; }
  COrvaneSelectedItems& GetSelectedItems() { return m_selectedItems; }
  COrvaneOrders& GetOrders() { return m_orders; }
  COrvaneMarkers& GetMarkers() { return m_markers; }
  COrvaneAlertsAndVision& GetAlertsAndVision() { return m_alertsAndVision; }
  COrvaneNoise& GetNoise() { return m_noise; }
  const COrvaneNoise& GetNoise() const { return m_noise; }
  COrvaneTexts& GetTexts() { return m_texts; }
  const COrvaneTexts& GetTexts() const { return m_texts; }
  COrvaneMissionProgress& GetMissionProgress() { return m_mission; }
  const COrvaneMissionProgress& GetMissionProgress() const { return m_mission; }
  COrvaneDiscovery& GetDiscovery() { return m_discovery; }
  const COrvaneDiscovery& GetDiscovery() const { return m_discovery; }

  // --- What the model asks of the live state (kernel/live/), answered by
  // the roles ---
  std::vector<CLayerPart*> GetCurrentTeam() const override { return m_team.GetCurrentTeam(); }
  bool IsTeamMemberId(int index) const override { return m_team.IsTeamMemberId(index); }
  int GetRosterHeadIcon(int index) const override { return m_team.GetRosterHeadIcon(index); }
  int GetNetPlayerCount() const override { return static_cast<int>(m_netPlayerInfo.GetCount()); }
  int FindSelectionGroup(const CPersistentObject* member) const override
  {
    return m_selections.FindSelectionGroup(member);
  }
  void SelectMemberAndSend(CLayerPart* part, bool select, bool passThrough, int player) override
  {
    m_selections.SelectMemberAndSend(part, select, passThrough, player);
  }
  void HideVisionConeOf(CLayerPart* cone) override { m_alertsAndVision.HideVisionConeOf(cone); }
  void RemoveMoveMarker(CLayerPart* member) override { m_orders.RemoveMoveMarker(member); }
  bool IsBanterUsed(int index) override { return m_mission.IsBanterUsed(index); }
  void SetBanterUsed(int index) override { m_mission.SetBanterUsed(index); }
  void AddNoise(CLayerPart* source, float radius, float time) override
  {
    m_noiseManager.AddNoise(source, radius, time);
  }
  CNoiseManager& GetNoiseManager() override { return m_noiseManager; }
  bool GetDiscoveredItem(int definition, int& discovered) const override
  {
    return m_discovery.GetDiscoveredItem(definition, discovered);
  }

  // --- Players ---
  // Appends a record for the player id (a player index is a record's position).
  void AddNetPlayer(int id);
  // Removes the first record of the id, releasing its selection's markers
  // and its vision cone; nothing when no record has it.
  void RemoveNetPlayer(int id);
  COrvaneNetSaveData* GetNetPlayer(int player) const;
  bool IsPlayer(int player) const { return player >= 0 && player < GetNetPlayerCount(); }

  // --- A new game, the step, leaving play ---
  // The reset before a new game: the roster cloned from the starting-roster
  // table in table order, one cleared banter flag per screenplay of the
  // rules, "Next Mission" from the rules' first map, the current mission and
  // its clock at 0, the discovered flags afresh and no items for the next
  // briefing. Rules that are not the game's give no banter and mission 0.
  void ResetForNewGame();
  // One game step: unless paused the mission clock and the noises; unless
  // the controls are locked the info text; on the host the markers follow
  // their parts and refused moves' markers time out.
  void Update(float step, bool controlsLocked = false);
  // Whether a dialog line's display time counts down now: in play, and
  // while a scene (a screenplay) runs, whose own pause speaks its lines one
  // after another. While the game is paused otherwise its time stands
  // still, and so does the line's: a line said as the game pauses (the help
  // of the pause when a member is hit) stays to be read until play resumes.
  bool DoDialogLinesCountDown() const;
  // Play is left (the world is cleared): every player's stored groups go and
  // its selection empties, markers released; alerts are forgotten; move
  // orders end with their markers; the current team empties. Nothing of the
  // world is listened to any more, so the layers may go.
  void ResetMissionState();
  // A game session ends: no player records (their markers and vision cones
  // released), no initial team, the current team's members deleted (last
  // first, each taken out of its layer), no objectives, the active process
  // ended, no highlight definitions.
  void ClearSession();

private:
  // Everything the record holds of one player that lives outside it.
  void ReleaseNetPlayer(COrvaneNetSaveData& record);

  TArray<CObjectRefBase> m_currentTeam;
  TArray<TObjectPtr<CTeamMemberInfo>> m_roster;
  CSlowText m_infoString;
  std::uint32_t m_infoIcon = 0;
  float m_infoTime = 0.0f;
  CRefString m_omnivexString;
  CNoiseManager m_noiseManager;
  std::uint8_t m_listeningState = 0;
  float m_missionTime = 0.0f;
  std::int32_t m_currentMission = 0;
  std::int32_t m_nextMission = 0;
  TObjectPtr<CMissionObjectiveManager> m_currentObjectives;
  TArray<std::uint8_t> m_discoveredItems;
  TArray<std::uint32_t> m_nextMissionItems;
  TArray<std::uint32_t> m_initialTeam;
  TArray<std::uint32_t> m_currentTeamMembers;
  TObjectArray<COrvaneNetSaveData> m_netPlayerInfo;
  CCurrentMoveList m_moveList;
  CTemporaryEntityManager m_temporaryEntityManager;
  TObjectPtr<CGameScriptManager> m_gameScript;
  TArray<std::uint8_t> m_banterUsed;
  double m_simulationTime = 0.0;
  std::int32_t m_score = 0;

  IOrvanePlayerReports* m_reports = nullptr;

  // The roles, over the saved fields above.
  COrvaneTeam m_team{*this, m_currentTeam, m_roster, m_initialTeam, m_currentTeamMembers};
  COrvaneSelections m_selections{*this};
  COrvaneSelectedItems m_selectedItems{*this};
  COrvaneOrders m_orders{*this, m_moveList};
  COrvaneMarkers m_markers{*this, m_temporaryEntityManager};
  COrvaneAlertsAndVision m_alertsAndVision{*this};
  COrvaneNoise m_noise{m_noiseManager, m_listeningState};
  COrvaneTexts m_texts{m_infoString, m_infoIcon, m_infoTime, m_omnivexString};
  COrvaneMissionProgress m_mission{
      *this,
      {m_missionTime, m_currentMission, m_nextMission, m_currentObjectives, m_banterUsed, m_gameScript, m_score}};
  COrvaneDiscovery m_discovery{*this, m_discoveredItems, m_nextMissionItems, m_mission};
};

// The game's own live state: null without a game or when the game keeps none.
COrvaneSaveData* GameStateOf(CGameContext* game);

// The listener hears the object's notifications ("Died", "Delete") from now
// on, or no longer; nothing for an object that sends none. The roles make
// the live state listen to the parts they hold.
void ListenTo(CPersistentObject* object, CPersistentObject* listener);
void StopListeningTo(CPersistentObject* object, CPersistentObject* listener);

// The descriptor of the live state's saved property of that name: the roles
// grow and shrink the saved lists through it.
template <class Descriptor> Descriptor& SaveDataProperty(const char* name)
{
  return *static_cast<Descriptor*>(COrvaneSaveData::GetStaticClassInfo()->FindProperty(name));
}
