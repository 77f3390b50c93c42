#pragma once
// COrvaneSaveData: the live game state, which is also what a saved game
// holds. A first version: the noise manager that shots, footsteps and other
// loud events feed and enemies listen to, and the orders' side of the move markers: a removal and an issued
// order are recorded (the move list and its ground markers, the processes
// whose order AIs the game issues, the mission clock, team, selection,
// vision cones and the saved form come with the missions subsystem).

#include "ai/NoiseManager.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"
#include "scripting/GameScriptManager.h"

#include <string>
#include <utility>
#include <vector>

class CAIBase;
class CFrameInterface;
class CGameScriptManager;
class CLayerPart;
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
  // The player's listening display: the noises sent to that player.
  void ForwardToNoiseManager(int player) const { m_noiseManager.DrawDebug(player); }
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

  // The player whose selection holds the member; -1 when none does. First
  // version: no player selects yet (the selection comes with the missions
  // subsystem), so every scanner text goes to every player.
  int FindSelectionGroup(const CLayerPart* member) const;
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

private:
  void GrowBanterFlags(std::uint32_t count);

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
};
