#pragma once
// COrvaneSaveData: the live game state, which is also what a saved game
// holds: the squad on the maps, the roster, the players' selections, orders
// and markers, the current and next mission with their objectives and
// clocks, the items discovered so far, the banter already played, the info
// and scanner texts, the noises and the score. Its 23 properties are its
// saved form, in the order written.
//
// A first version of the operations: the orders' side of the move markers
// (a removal and an issued order are recorded), the vision cones hidden by
// the game (recorded), every item counting as discovered, and the
// selection's markers and groups come with the team operations.

#include "ai/noise/NoiseManager.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "entities/CurrentMoveList.h"
#include "entities/TemporaryEntityManager.h"
#include "missions/OrvaneNetSaveData.h"
#include "scripting/screenplay/GameScriptManager.h"
#include "ui/SlowText.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CAIBase;
class CFrameInterface;
class CGameScriptManager;
class CInventoryItemDefinition;
class CLayerPart;
class CMissionDescription;
class CMissionObjectiveManager;
class CNetPacket;
class CSequence;
class CTeamMemberInfo;

class COrvaneSaveData : public CPersistentObject
{
  DECLARE_PERSISTENT(COrvaneSaveData)
public:
  using STeamBarFlags = COrvaneNetSaveData::STeamBarFlags;

  // One call of IssueOrder.
  struct SIssuedOrder {
    CLayerPart* member;
    CLayerPart* target;
    std::size_t queued;
  };

  COrvaneSaveData();
  // Lets go of every member, marker, cone and alert it listens to, then the
  // properties.
  ~COrvaneSaveData() override;

  // --- Notifications ---
  // "Died" and "Delete" of a member, marker owner, alert or vision cone take
  // it out of the records that hold it (see the .cpp); anything else goes to
  // the base.
  void HandleNotification(CPersistentObject* sender, const char* text);
  void Notify(CPersistentObject* sender, const char* text) override { HandleNotification(sender, text); }

  // --- Noise ---
  // A noise of the source (or of none) that lasts the given seconds.
  void AddNoise(CLayerPart* source, float radius, float time);
  // Whether the listener hears a noise; see CNoiseManager::HearNoise.
  bool HearNoise(CLayerPart* listener, CLayerPart*& source, SFloatPair& point) const;
  // One game step: counts the noises down unless the application is paused
  // (the mission clock comes with the team operations).
  void Update(float step);
  // The player's listening display: the noises into the packet to that
  // player (nothing without one).
  void ForwardToNoiseManager(CNetPacket* packet) const { m_noiseManager.DrawDebug(packet); }
  // Draws the noise circles the host sent into the frame while "Listening
  // State" is on. A first version: the queued draw callbacks that run first
  // come with the game subsystem.
  void UpdateListeningDisplay(CFrameInterface* frame) const;
  bool GetListeningState() const { return m_listeningState != 0; }
  void SetListeningState(bool on) { m_listeningState = on ? 1 : 0; }
  CNoiseManager& GetNoiseManager() { return m_noiseManager; }
  const CNoiseManager& GetNoiseManager() const { return m_noiseManager; }
  // Switches the vision off for every player whose "Vision Cone" the entity
  // is. A first version: the entity is recorded.
  void HideVisionConeOf(CLayerPart* cone) { m_hiddenVisionCones.push_back(cone); }
  const std::vector<CLayerPart*>& GetHiddenVisionCones() const { return m_hiddenVisionCones; }

  // --- Team ---
  // The "Current Team" members in order; a slot whose member was deleted is null.
  std::vector<CLayerPart*> GetCurrentTeam() const;
  // Replaces the team, listening to each new member.
  void SetCurrentTeam(std::vector<CLayerPart*> members);
  // "Current Team/Current Team Member": the roster indices of the chosen team.
  std::uint32_t GetCurrentTeamMemberCount() const { return m_currentTeamMembers.GetCount(); }
  std::uint32_t GetCurrentTeamMember(std::uint32_t index) const { return m_currentTeamMembers[index]; }
  // "Initial Team": the roster indices of the team as the mission started.
  std::uint32_t GetInitialTeamCount() const { return m_initialTeam.GetCount(); }
  std::uint32_t GetInitialTeamMember(std::uint32_t index) const { return m_initialTeam[index]; }

  // --- Roster ---
  // The reset before a new game: the roster cloned from the starting-roster
  // table in table order, one cleared banter flag per screenplay of the
  // rules, "Next Mission" from the rules' first map, the current mission and
  // its clock at 0, the discovered flags afresh and no items for the next
  // briefing. Rules that are not the game's give no banter and mission 0.
  void ResetForNewGame();
  int GetRosterCount() const { return static_cast<int>(m_roster.GetCount()); }
  // The character at the roster index; null when the index is not below the count.
  CTeamMemberInfo* GetRosterMember(int index) const;
  // Whether a "Current Team" member has that roster index.
  bool IsTeamMemberId(int index) const;

  // --- Items ---
  // One flag per entry of the item-definition table: the definition's
  // "Discovery/Starts Discovered" when it loads as the game's definition, 0
  // otherwise.
  void ResetDiscoveredItems();
  std::uint32_t GetDiscoveredFlagCount() const { return m_discoveredItems.GetCount(); }
  bool IsItemDiscovered(std::uint32_t definition) const;
  std::uint32_t GetNextMissionItemCount() const { return m_nextMissionItems.GetCount(); }
  // The discovered form of the item definition: false when it is not
  // discovered, else the last discovered definition along its "Overridden
  // By" chain. A first version: every definition counts as discovered and
  // none is overridden.
  bool GetDiscoveredItem(int definition, int& discovered) const;

  // --- Orders ---
  // Takes the member's move marker away (recorded).
  void RemoveMoveMarker(CLayerPart* member);
  const std::vector<CLayerPart*>& GetRemovedMoveMarkers() const { return m_removedMarkers; }
  // Gives the member the order AIs, aimed at the target: when its player AI
  // still has orders, the member is first asked "CCanInterruptMessage" and a
  // refusal gives up. Each order gets the target as its trigger part and is
  // queued; orders not taken are deleted. The number queued.
  std::size_t IssueOrder(CLayerPart* member, const std::vector<CAIBase*>& orders, CLayerPart* target);
  const std::vector<SIssuedOrder>& GetIssuedOrders() const { return m_issuedOrders; }
  CCurrentMoveList& GetMoveList() { return m_moveList; }
  CTemporaryEntityManager& GetTemporaryEntityManager() { return m_temporaryEntityManager; }

  // --- Players and their selections ---
  // Appends a record for the player id (a player index is a record's position).
  void AddNetPlayer(int id);
  // Removes the first record of the id, releasing its selection's markers
  // and its vision cone; nothing when no record has it.
  void RemoveNetPlayer(int id);
  int GetNetPlayerCount() const { return static_cast<int>(m_netPlayerInfo.GetCount()); }
  COrvaneNetSaveData* GetNetPlayer(int player) const;
  // Whether player p's selection holds the part (any player's for -1).
  bool IsSelected(const CLayerPart* part, int player) const;
  int GetSelectedCount(int player) const;
  // The j-th selected part of the player; null past the count.
  CLayerPart* GetSelected(int index, int player) const;
  // The first player whose selection holds the member; -1 when none does.
  int FindSelectionGroup(const CPersistentObject* member) const;
  // Adds the part to the player's selection (taking it from another player's
  // first) or removes it; a part without hit points left is removed. The
  // part is told (CSelectMessage with the select and pass-through flags).
  // For player -1 the player is the one whose selection holds the part.
  void SelectMember(CLayerPart* part, bool select, bool passThrough, int player);
  void SelectMemberAndSend(CLayerPart* part, bool select, bool passThrough, int player);
  // Sends the player (each player for -1) the "Current Team" positions it
  // has selected and, with the mark flag, the position of the part when it
  // is selected; positions from 8 on are not represented.
  void SendSelection(CLayerPart* part, bool mark, int player);
  // Every selected part is told it is deselected; the selection empties.
  void ClearSelection(int player);
  // What was last sent to the player's team bar, and how often.
  STeamBarFlags GetSentTeamBarFlags(int player) const;

  // --- Texts ---
  // The scanner read-out ("Omnivex String").
  void SetScannerString(const char* text) { m_omnivexString = text != nullptr ? text : ""; }
  const char* GetScannerString() const { return m_omnivexString.GetText(); }
  CSlowText& GetInfoString() { return m_infoString; }

  // --- Process ---
  // The active process ("Debug/Game Script"), owned and saved with the game;
  // the game object starts, steps and ends it. Null when none runs.
  CGameScriptManager* GetGameScript() const;
  // Holds the process (the previous one must have been taken first).
  void SetGameScript(CGameScriptManager* process);
  // Gives the process up without ending it.
  CGameScriptManager* TakeGameScript();

  // --- Banter ---
  // The "banter used" flag of entry i of the rules' banter list; the flags
  // grow on demand, and -1 reads false without growing them.
  bool IsBanterUsed(int index);
  void SetBanterUsed(int index);
  std::uint32_t GetBanterFlagCount() const { return m_banterUsed.GetCount(); }
  // One cleared flag per banter screenplay (a new game).
  void ResetBanterFlags(std::uint32_t count);

  // --- Mission ---
  // The current objectives, made empty on first use.
  CMissionObjectiveManager& GetObjectives();
  bool HasObjectives() const { return static_cast<bool>(m_currentObjectives); }
  // Deletes the current objectives (a new mission starts).
  void ResetObjectives() { m_currentObjectives.Reset(); }
  // "Score": the total of the missions played. Saturates instead of wrapping.
  int GetScore() const { return m_score; }
  void AddScore(int points);
  // "Current Mission" and "Next Mission": indices in the mission table.
  int GetCurrentMission() const { return m_currentMission; }
  void SetCurrentMission(int index) { m_currentMission = index; }
  int GetNextMission() const { return m_nextMission; }
  float GetMissionTime() const { return m_missionTime; }
  // The description of the current mission; null without one.
  CMissionDescription* GetCurrentMissionDescription() const;

  // --- Leaving play, sessions and missions ---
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
  // A mission starts: no objectives, the mission clock at 0.
  void ClearObjectives();
  // Play starts: the mission's objectives are copied in (none given: none
  // copied); the mission statistics start at 0 either way.
  void LoadObjectivesFromMission(const CMissionDescription* mission);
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

  // The two item definitions the inventory bar highlights (none at start);
  // they decide which selected members show a weapon-selection marker.
  const CInventoryItemDefinition* GetHighlightDefinition(int which) const;
  void SetHighlightDefinition(int which, const CInventoryItemDefinition* definition);

  // The marker sequences, looked up once the in-game interface is built.
  enum EMarkerSequence {
    MarkerGroundPosition,
    MarkerSelection,
    MarkerSelectionWeapon,
    MarkerBadPosition,
    MarkerSequenceCount
  };
  // Finds and loads every marker sequence in the sequence table (and the
  // remote players' selection, which is not kept); a missing name ends the
  // program through the table's not-found error.
  void LoadInterfaceSequences();
  // Null before LoadInterfaceSequences.
  CSequence* GetMarkerSequence(EMarkerSequence which) const;

  // --- Difficulty ---
  // Stores it (0 and below become 1) and writes it to the settings file,
  // section "Options", key "Difficulty". Not saved with the game.
  void SetDifficulty(int difficulty);
  int GetDifficulty() const { return m_difficulty; }

private:
  void GrowBanterFlags(std::uint32_t count);
  bool IsPlayer(int player) const { return player >= 0 && player < GetNetPlayerCount(); }
  void SendSelectionTo(COrvaneNetSaveData& record, CLayerPart* part, bool mark);
  void ReleaseMarker(int handle);
  // Takes the selection entry out without telling the member: a member that
  // is going is not told.
  void DropSelectionEntry(COrvaneNetSaveData& record, std::uint32_t index);
  bool HandleDied(CPersistentObject* sender);
  bool HandleDelete(CPersistentObject* sender);
  // The first player whose alert or vision cone the sender is: forgets it.
  bool ForgetAlertOrCone(CPersistentObject* sender, bool stopListening);
  void ReleaseNetPlayer(COrvaneNetSaveData& record);
  // Empties the player's selection: markers released, members no longer listened to.
  void ReleaseSelection(COrvaneNetSaveData& record);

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

  // Not saved: rebuilt or reset while the program runs.
  int m_difficulty = 1;
  std::vector<CLayerPart*> m_removedMarkers;
  std::vector<SIssuedOrder> m_issuedOrders;
  std::vector<CLayerPart*> m_hiddenVisionCones;
  SMissionStatistics m_statistics;
  const CInventoryItemDefinition* m_highlightDefinitions[2] = {nullptr, nullptr};
  CSequence* m_markerSequences[MarkerSequenceCount] = {};
};
