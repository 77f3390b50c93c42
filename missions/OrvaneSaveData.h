#pragma once
// COrvaneSaveData: the live game state, which is also what a saved game
// holds. A first version: the noise manager that shots, footsteps and other
// loud events feed and enemies listen to, and the orders' side of the move markers: a removal and an issued
// order are recorded (the move list and its ground markers, the processes
// whose order AIs the game issues, the mission clock, team, the selection's
// markers and groups, vision cones and the saved form come with the missions
// subsystem).

#include "ai/noise/NoiseManager.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"
#include "scripting/screenplay/GameScriptManager.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CAIBase;
class CFrameInterface;
class CGameScriptManager;
class CLayerPart;
class CMissionDescription;
class CMissionObjectiveManager;
class CNetPacket;
class CTeamMemberInfo;

class COrvaneSaveData : public CPersistentObject
{
  DECLARE_PERSISTENT(COrvaneSaveData)
public:
  // One call of IssueOrder.
  struct SIssuedOrder {
    CLayerPart* member;
    CLayerPart* target;
    std::size_t queued;
  };

  // A noise of the source (or of none) that lasts the given seconds.
  void AddNoise(CLayerPart* source, float radius, float time);
  // Whether the listener hears a noise; see CNoiseManager::HearNoise.
  bool HearNoise(CLayerPart* listener, CLayerPart*& source, SFloatPair& point) const;
  // One game step: counts the noises down unless the application is paused
  // (the mission clock comes with the missions subsystem).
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
  // is. A first version: the entity is recorded; the players' vision cones
  // and vision states come with the missions subsystem.
  void HideVisionConeOf(CLayerPart* cone) { m_hiddenVisionCones.push_back(cone); }
  const std::vector<CLayerPart*>& GetHiddenVisionCones() const { return m_hiddenVisionCones; }

  // The "Current Team" list: the members the player commands now. A first
  // version for the triggers that count it: plain links that are neither
  // saved nor followed when a member goes; the team comes with the missions
  // subsystem.
  const std::vector<CLayerPart*>& GetCurrentTeam() const { return m_currentTeam; }
  void SetCurrentTeam(std::vector<CLayerPart*> members) { m_currentTeam = std::move(members); }

  // --- Roster ---
  // Empties "Roster" and clones every character of the starting-roster table
  // into it, in table order. A first version: the banter flags, the first
  // mission, the discovered items and the next mission's items come with the
  // missions subsystem.
  void ResetForNewGame();
  int GetRosterCount() const { return static_cast<int>(m_roster.GetCount()); }
  // The character at the roster index; null when the index is not below the count.
  CTeamMemberInfo* GetRosterMember(int index) const;
  // Whether a "Current Team" member has that roster index.
  bool IsTeamMemberId(int index) const;

  // --- Items ---
  // The discovered form of the item definition: false when it is not
  // discovered, else the last discovered definition along its "Overridden
  // By" chain. A first version: every definition counts as discovered and
  // none is overridden; the discovered flags and the chains come with the
  // missions subsystem.
  bool GetDiscoveredItem(int definition, int& discovered) const;

  // Takes the member's move marker away (recorded).
  void RemoveMoveMarker(CLayerPart* member);
  const std::vector<CLayerPart*>& GetRemovedMoveMarkers() const { return m_removedMarkers; }
  // Gives the member the order AIs, aimed at the target: when its player AI
  // still has orders, the member is first asked "CCanInterruptMessage" and a
  // refusal gives up. Each order gets the target as its trigger part and is
  // queued; orders not taken are deleted. The number queued.
  std::size_t IssueOrder(CLayerPart* member, const std::vector<CAIBase*>& orders, CLayerPart* target);
  const std::vector<SIssuedOrder>& GetIssuedOrders() const { return m_issuedOrders; }

  // --- Players and their selections ---
  // A first version of the players' records: each holds its player's id and
  // selection, listening to each selected part so that a part that dies or
  // goes leaves it. The saved "Net Player Info" records with their selection
  // groups, alerts and vision cones, the selection markers and the team bar
  // that shows the sent flags come with the missions subsystem.
  struct STeamBarFlags {
    std::uint8_t selected = 0;
    std::uint8_t marked = 0;
    int sends = 0;
  };
  // Appends a record for the player id (a player index is a record's position).
  void AddNetPlayer(int id);
  int GetNetPlayerCount() const { return static_cast<int>(m_netPlayers.size()); }
  // Whether player p's selection holds the part (any player's for -1).
  bool IsSelected(const CLayerPart* part, int player) const;
  int GetSelectedCount(int player) const;
  // The j-th selected part of the player; null past the count.
  CLayerPart* GetSelected(int index, int player) const;
  // The first player whose selection holds the member; -1 when none does.
  int FindSelectionGroup(const CLayerPart* member) const;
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

  // A selected part that dies or goes leaves its selection.
  void Notify(CPersistentObject* sender, const char* text) override;
  ~COrvaneSaveData() override;
  // The scanner read-out ("Omnivex String"). First version: kept, not yet
  // saved (the saved form comes with the missions subsystem).
  void SetScannerString(const char* text) { m_scannerString = text != nullptr ? text : ""; }
  const char* GetScannerString() const { return m_scannerString.c_str(); }

  // The active process ("Debug/Game Script"), owned and saved with the game;
  // the game object starts, steps and ends it. Null when none runs.
  CGameScriptManager* GetGameScript() const;
  // Holds the process (the previous one must have been taken first).
  void SetGameScript(CGameScriptManager* process);
  // Gives the process up without ending it.
  CGameScriptManager* TakeGameScript();

  // The "banter used" flag of entry i of the rules' banter list; the flags
  // grow on demand, and -1 reads false without growing them.
  bool IsBanterUsed(int index);
  void SetBanterUsed(int index);
  std::uint32_t GetBanterFlagCount() const { return m_banterUsed.GetCount(); }
  // One cleared flag per banter screenplay (a new game).
  void ResetBanterFlags(std::uint32_t count);

  // --- Mission ---
  // The current objectives, made empty on first use. A first version: they
  // are neither saved with the game nor replaced when a mission starts (the
  // live state's mission course comes later).
  CMissionObjectiveManager& GetObjectives();
  bool HasObjectives() const { return static_cast<bool>(m_objectives); }
  // Deletes the current objectives (a new mission starts).
  void ResetObjectives() { m_objectives.Reset(); }
  // "Score": the total of the missions played. First version: not saved yet.
  int GetScore() const { return m_score; }
  // Saturates instead of wrapping.
  void AddScore(int points);
  // "Current Mission": the index in the mission table; -1 before a mission started.
  int GetCurrentMission() const { return m_currentMission; }
  void SetCurrentMission(int index) { m_currentMission = index; }
  // The description of the current mission; null without one.
  CMissionDescription* GetCurrentMissionDescription() const;

private:
  struct SNetPlayer {
    int id = 0;
    std::vector<CLayerPart*> selected;
    STeamBarFlags sent;
  };

  void GrowBanterFlags(std::uint32_t count);
  bool IsPlayer(int player) const { return player >= 0 && player < GetNetPlayerCount(); }
  void SendSelectionTo(SNetPlayer& record, CLayerPart* part, bool mark);

  TArray<TObjectPtr<CTeamMemberInfo>> m_roster;
  TArray<std::uint8_t> m_banterUsed;
  CNoiseManager m_noiseManager;
  std::uint8_t m_listeningState = 0;
  std::vector<CLayerPart*> m_currentTeam;
  std::vector<CLayerPart*> m_removedMarkers;
  std::vector<SIssuedOrder> m_issuedOrders;
  TObjectPtr<CGameScriptManager> m_gameScript;
  std::string m_scannerString;
  std::vector<CLayerPart*> m_hiddenVisionCones;
  std::vector<SNetPlayer> m_netPlayers;
  TObjectPtr<CMissionObjectiveManager> m_objectives;
  std::int32_t m_score = 0;
  std::int32_t m_currentMission = -1;
};
