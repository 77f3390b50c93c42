#pragma once
// COrvaneSaveData: the live game state, which is also what a saved game
// holds: the squad on the maps, the roster, the players' selections, orders
// and markers, the current and next mission with their objectives and
// clocks, the items discovered so far, the banter already played, the info
// and scanner texts, the noises and the score. Its 23 properties are its
// saved form, in the order written.
//
// The operations live in OrvaneSaveData.cpp (notifications, roster,
// players), OrvaneSaveDataOrders.cpp (team, markers, orders, the step),
// OrvaneSaveDataVision.cpp, OrvaneSaveDataDiscovery.cpp and
// OrvaneSaveDataSelectedItems.cpp. What the players' screens are told goes
// through the reports the game gives it (IOrvanePlayerReports); what the team
// bar was last sent is kept either way. The model below missions/ reaches it
// by role, through the interfaces of CLiveState (kernel/live/).

#include "ai/noise/NoiseManager.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "entities/CurrentMoveList.h"
#include "entities/TemporaryEntityManager.h"
#include "kernel/live/LiveState.h"
#include "missions/OrvaneDiscovery.h"
#include "missions/OrvaneMissionProgress.h"
#include "missions/OrvaneNetSaveData.h"
#include "missions/OrvaneTexts.h"
#include "scripting/screenplay/GameScriptManager.h"
#include "ui/SlowText.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CAIBase;
class CEntityAnimatedViewArea;
class CEntityCharacter;
class CLayer;
class CDialogLine;
class CGameContext;
class CFrameInterface;
class CGameScriptManager;
class CInventoryItemDefinition;
class CLayerPart;
class CMissionDescription;
class CMissionObjectiveManager;
class CNetPacket;
class CProcess;
class CTeamMemberInfo;
class IOrvanePlayerReports;

class COrvaneSaveData : public CLiveState
{
  DECLARE_PERSISTENT(COrvaneSaveData)
public:
  using STeamBarFlags = COrvaneNetSaveData::STeamBarFlags;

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

  // --- Notifications ---
  // "Died" and "Delete" of a member, marker owner, alert or vision cone take
  // it out of the records that hold it (see the .cpp); anything else goes to
  // the base.
  void HandleNotification(CPersistentObject* sender, const char* text);
  void Notify(CPersistentObject* sender, const char* text) override { HandleNotification(sender, text); }

  // --- Reports to the players' screens ---
  // Where the team bar, the move-state buttons, members' health and the
  // vision state are sent; none tells nobody. Not owned.
  void SetPlayerReports(IOrvanePlayerReports* reports) { m_reports = reports; }
  IOrvanePlayerReports* GetPlayerReports() const { return m_reports; }

  // --- Noise ---
  // A noise of the source (or of none) that lasts the given seconds.
  void AddNoise(CLayerPart* source, float radius, float time) override;
  // Whether the listener hears a noise; see CNoiseManager::HearNoise.
  bool HearNoise(CLayerPart* listener, CLayerPart*& source, SFloatPair& point) const;
  // One game step: unless paused the mission clock and the noises; unless
  // the controls are locked the info text; on the host the markers follow
  // their parts and refused moves' markers time out.
  void Update(float step, bool controlsLocked = false);
  // The player's listening display: the noises into the packet to that
  // player (nothing without one).
  void ForwardToNoiseManager(CNetPacket* packet) const { m_noiseManager.DrawDebug(packet); }
  // Draws the noise circles the host sent into the frame while "Listening
  // State" is on. A first version: the queued draw callbacks that run first
  // come with the game subsystem.
  void UpdateListeningDisplay(CFrameInterface* frame) const;
  bool GetListeningState() const { return m_listeningState != 0; }
  void SetListeningState(bool on) { m_listeningState = on ? 1 : 0; }
  CNoiseManager& GetNoiseManager() override { return m_noiseManager; }
  const CNoiseManager& GetNoiseManager() const { return m_noiseManager; }

  // --- Vision cones ---
  // Player p's cone, made on first use: reset, neither Stationary nor
  // Active, listened to and marked with p. Null for no such player.
  CEntityAnimatedViewArea* EnsureVisionCone(int player);
  std::uint32_t GetVisionState(int player) const;
  // Stores the state; non-zero shows the cone (made when missing), 0 hides
  // an existing one; then the player is told the state.
  void SetVisionState(std::uint32_t state, int player);
  // p's cone watches the part (moving to its layer) and shows; none hides it.
  void AttachVisionCone(CLayerPart* part, int player);
  // Switches the vision off for every player whose "Vision Cone" is the
  // entity or watches it (a part that a player no longer may watch).
  void HideVisionConeOf(CLayerPart* cone) override;
  // Every player's cone on the layer leaves it and is deleted.
  void RemoveVisionConesOfLayer(CLayer* layer);
  // Moves p's cone to the next (or, backwards, the previous) enemy with a
  // state machine in p's view, in the order the map lists them, round at
  // the ends; the first one when the cone watches none of them. Nothing
  // without such an enemy or without a map for p.
  void ToggleMemberVisionCone(bool backwards, int player);

  // --- Markers ---
  // The marker models by name from the model table: "Interface/Selection",
  // "Interface/Selection Weapon", "Interface/Ground Position" and
  // "Interface/Bad Position Marker"; a missing one ends the program.
  void LoadInterfaceSequences();
  // The pool entry of the part's selection marker (-1 none) for player p.
  int GetSelectionMarker(const CLayerPart* part, int player) const;
  int GetSelectionWeaponMarker(const CLayerPart* part, int player) const;
  // The pool entry of the member's ground marker; -1 without a move entry
  // or marker.
  int GetMoveMarker(const CLayerPart* member) const;
  // The part's selection markers (whichever player selected it) and its
  // ground marker leave their layer, or join the given one: the part leaves
  // or enters a layer.
  void RemoveMarkersFromLayer(CLayerPart* part, CLayer* layer);
  void AddMarkersToLayer(CLayerPart* part, CLayer* layer);

  // --- Team ---
  // Joins "Current Team" (listened to); the objectives hear of it.
  void AddToCurrentTeam(CLayerPart* member);
  // Leaves "Current Team": deselected and every selection sent, its move
  // entry and marker gone.
  void RemoveFromCurrentTeam(CLayerPart* member);
  // The "Current Team" members in order; a slot whose member was deleted is null.
  std::vector<CLayerPart*> GetCurrentTeam() const override;
  // GetCurrentTeam's size without building the list: every peer's member
  // index is checked against it.
  std::uint32_t GetCurrentTeamSize() const { return m_currentTeam.GetCount(); }
  // GetCurrentTeam()[index] without building the list; null for a deleted
  // member or an index out of range.
  CLayerPart* GetCurrentTeamPart(int index) const;
  // Every player is sent each member's health (team-member index, fraction
  // of its model's hit points), in team order, not to be shown at once.
  void SendTeamHealth();
  // Replaces the team, listening to each new member.
  void SetCurrentTeam(std::vector<CLayerPart*> members);
  // "Current Team/Current Team Member": the roster indices of the chosen team.
  std::uint32_t GetCurrentTeamMemberCount() const { return m_currentTeamMembers.GetCount(); }
  std::uint32_t GetCurrentTeamMember(std::uint32_t index) const { return m_currentTeamMembers[index]; }
  // "Initial Team": the roster indices of the team as the mission started.
  std::uint32_t GetInitialTeamCount() const { return m_initialTeam.GetCount(); }
  std::uint32_t GetInitialTeamMember(std::uint32_t index) const { return m_initialTeam[index]; }
  // "Current Team Member": the roster indices the team bar shows; an index
  // already there is not added again.
  std::vector<int> GetCurrentTeamMembers() const;
  void ClearCurrentTeamMembers();
  void AddCurrentTeamMember(int rosterIndex);
  void RemoveCurrentTeamMember(int rosterIndex);
  std::vector<int> GetInitialTeam() const;
  void SetInitialTeam(const std::vector<int>& rosterIndices);
  // Every member of "Current Team" taken off its map and deleted, last
  // first; the list is empty after.
  void DeleteCurrentTeam();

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
  bool IsTeamMemberId(int index) const override;
  int GetRosterHeadIcon(int index) const override;
  // The team bar's record of the roster member, created on first use (by the
  // front end's creator, when one is registered), then the member's portrait
  // models and head icon loaded. An index outside the roster makes nothing.
  void CreateClientTeamInfo(int rosterIndex);

  // --- Items discovered (COrvaneDiscovery) ---
  COrvaneDiscovery& GetDiscovery() { return m_discovery; }
  const COrvaneDiscovery& GetDiscovery() const { return m_discovery; }
  bool GetDiscoveredItem(int definition, int& discovered) const override
  {
    return m_discovery.GetDiscoveredItem(definition, discovered);
  }

  // --- Orders ---
  // The move entries of the member let go of their markers (the entries
  // stay); a squad member forgets its group name; the member is told its
  // process is done. The player AI calls it when its orders go.
  void RemoveMoveMarker(CLayerPart* member) override;
  // Queues the order on the member's player AI (inserted with the flag);
  // false, and the order deleted, when there is none or it takes no orders.
  bool QueueOrder(CLayerPart* member, CAIBase* order, bool insert);
  // Gives the member clones of the process's activities as orders, aimed at
  // the target (see the .cpp): false only when orders were to be given and
  // the process has none. With run, player p's selection runs first.
  bool IssueOrder(CLayerPart* member, const CProcess* process, CLayerPart* target, int player, bool run, bool append);
  // One member walks to the point: an accepted walk keeps its ground marker,
  // a refused one shows the bad-position marker for 0.5 s.
  void MoveSelectedTo(CLayerPart* member, const SFloatPair& point);
  // Every part of p's selection walks to the first one's targeting point.
  void MoveSelectionTo(int player);
  // Deletes the orders of every selected part whose player AI takes orders.
  void ClearSelectedOrders(int player);
  // The movement mode for every selected part (0 crouch, 1 walk, 2 and 3 run).
  void SetSelectedMovementMode(int mode, int player);
  static void SetMemberMovementMode(int mode, CLayerPart* part);
  // The sequence the markers of the part play: its walk, run or crouch.
  static const char* GetMovementModeName(const CLayerPart* part);
  CCurrentMoveList& GetMoveList() { return m_moveList; }
  CTemporaryEntityManager& GetTemporaryEntityManager() { return m_temporaryEntityManager; }

  // --- Players and their selections ---
  // Appends a record for the player id (a player index is a record's position).
  void AddNetPlayer(int id);
  // Removes the first record of the id, releasing its selection's markers
  // and its vision cone; nothing when no record has it.
  void RemoveNetPlayer(int id);
  int GetNetPlayerCount() const override { return static_cast<int>(m_netPlayerInfo.GetCount()); }
  COrvaneNetSaveData* GetNetPlayer(int player) const;
  // Whether player p's selection holds the part (any player's for -1).
  bool IsSelected(const CLayerPart* part, int player) const;
  int GetSelectedCount(int player) const;
  // The j-th selected part of the player; null past the count.
  CLayerPart* GetSelected(int index, int player) const;
  // The first player whose selection holds the member; -1 when none does.
  int FindSelectionGroup(const CPersistentObject* member) const override;
  int FindSelectingPlayer(const CPersistentObject* member) const { return FindSelectionGroup(member); }
  // The first "Current Team" member, in team order, that player p (any
  // player for -1) has selected; null when none.
  CLayerPart* FindSelectingPlayerMember(int player) const;
  // Selects (or deselects) each part for p, skipping parts another player
  // has selected, then sends p's selection.
  void SelectMembers(const std::vector<CLayerPart*>& parts, bool select, bool passThrough, int player);
  // Group n of player p (any player's selection for -1) becomes the team
  // positions selected now; the number of team members looked at.
  int StoreSelectionGroup(int group, int player);
  // Player p's selection becomes group n: its members that stand on p's
  // layer; nothing when p has no group n.
  void RecallSelectionGroup(int group, int player);
  // The item kind whose holders get a weapon-selection marker (the first),
  // else the kind of the current item that does (the second); -1 none.
  void SetHighlightItem(int definition);
  void SetHighlightItemClass(int definition);
  // Adds the part to the player's selection (taking it from another player's
  // first) or removes it; a part without hit points left is removed. The
  // part is told (CSelectMessage with the select and pass-through flags).
  // For player -1 the player is the one whose selection holds the part.
  void SelectMember(CLayerPart* part, bool select, bool passThrough, int player);
  void SelectMemberAndSend(CLayerPart* part, bool select, bool passThrough, int player) override;
  // Sends the player (each player for -1) the "Current Team" positions it
  // has selected and, with the mark flag, the position of the part when it
  // is selected; positions from 8 on are not represented.
  void SendSelection(CLayerPart* part, bool mark, int player);
  // Every selected part is told it is deselected; the selection empties.
  void ClearSelection(int player);
  // What was last sent to the player's team bar, and how often.
  STeamBarFlags GetSentTeamBarFlags(int player) const;

  // --- The selection's items (OrvaneSaveDataSelectedItems.cpp) ---
  // Of p's selected parts, in selection order, the first whose current item
  // is of the item's discovered form and has rounds left (or is not
  // counted); else the first whose current item is of that form at all;
  // null when none is, or for definition 0 or -1.
  CLayerPart* FindMemberWithItem(int definition, int player) const;
  // The same with an item of that form anywhere in the part's inventory.
  CLayerPart* FindTeamMemberWithItem(int definition, int player) const;
  // Each selected part's first item of the definition becomes its current
  // item; parts without one keep theirs; nothing for -1.
  void SetSelectedCurrentItem(int definition, int player);
  // The setting (0 stun, 1 kill) on the current weapon of each selected part.
  void SetSelectedWeaponSetting(int setting, int player);
  // Arms (or disarms) the overload of each selected part's current weapon.
  void SetSelectedOverload(bool on, float seconds, int player);

  // --- Alerts ---
  // The character player p is alerted to; null for none or no such player.
  CEntityCharacter* GetCurrentAlert(int player) const;
  // For p (every player for -1) the alert becomes the character (listened to
  // until it dies, goes or is replaced); none clears it.
  void SetCurrentAlert(CEntityCharacter* character, int player);
  void ClearCurrentAlert(int player) { SetCurrentAlert(nullptr, player); }

  // --- Texts (COrvaneTexts) ---
  COrvaneTexts& GetTexts() { return m_texts; }
  const COrvaneTexts& GetTexts() const { return m_texts; }

  // --- Mission, banter, process and difficulty (COrvaneMissionProgress) ---
  COrvaneMissionProgress& GetMissionProgress() { return m_mission; }
  const COrvaneMissionProgress& GetMissionProgress() const { return m_mission; }
  bool IsBanterUsed(int index) override { return m_mission.IsBanterUsed(index); }
  void SetBanterUsed(int index) override { m_mission.SetBanterUsed(index); }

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
  // The two item definitions the inventory bar highlights (none at start);
  // they decide which selected members show a weapon-selection marker.
  const CInventoryItemDefinition* GetHighlightDefinition(int which) const;
  void SetHighlightDefinition(int which, const CInventoryItemDefinition* definition);

private:
  bool IsPlayer(int player) const { return player >= 0 && player < GetNetPlayerCount(); }
  void SendSelectionTo(int player, CLayerPart* part, bool mark);
  void SetAlertOf(COrvaneNetSaveData& record, CEntityCharacter* character);
  void RefreshMoveStateDisplay(int player);
  // The markers of the part's selection entries and move entry.
  std::vector<int> MarkersOf(const CLayerPart* part) const;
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
  // A marker of the model at the point for the part, shown to player p.
  int AcquireMarker(int model, const SFloatPair& point, CLayerPart* part, const char* sequence, bool share, int player);
  void UpdateSelectionMarkers();
  void UpdateMoveMarkers(float step);
  bool WantsWeaponMarker(CLayerPart* part) const;
  const CSelectInfo* FindSelectInfo(const CLayerPart* part, int player) const;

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
  const CInventoryItemDefinition* m_highlightDefinitions[2] = {nullptr, nullptr};
  int m_selectionModel = 0;
  int m_selectionWeaponModel = 0;
  int m_groundPositionModel = 0;
  int m_badPositionModel = 0;
  IOrvanePlayerReports* m_reports = nullptr;

  // The roles, over the saved fields above.
  COrvaneTexts m_texts{m_infoString, m_infoIcon, m_infoTime, m_omnivexString};
  COrvaneMissionProgress m_mission{
      *this, {m_missionTime, m_currentMission, m_nextMission, m_currentObjectives, m_banterUsed, m_gameScript, m_score}};
  COrvaneDiscovery m_discovery{*this, m_discoveredItems, m_nextMissionItems, m_mission};
};

// The game's own live state: null without a game or when the game keeps none.
COrvaneSaveData* GameStateOf(CGameContext* game);

// The descriptor of the live state's saved property of that name: the roles
// grow and shrink the saved lists through it.
template <class Descriptor> Descriptor& SaveDataProperty(const char* name)
{
  return *static_cast<Descriptor*>(COrvaneSaveData::GetStaticClassInfo()->FindProperty(name));
}
