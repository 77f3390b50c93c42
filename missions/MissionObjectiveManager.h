#pragma once
// CMissionObjectiveManager: a mission's objectives, its win action and base
// score. The one in the mission description is the template; play runs on a
// copy (CopyFrom) that the live game state holds. When every required
// objective that is not disabled is complete the mission is won: the
// incomplete rest fail silently and the win action runs, once.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "kernel/Action.h"
#include "missions/MissionObjective.h"

#include <cstdint>

class CLayer;
class CLayerPart;
class COrvaneSaveData;

class CMissionObjectiveManager : public CPersistentObject
{
  DECLARE_PERSISTENT(CMissionObjectiveManager)
public:
  // Passes the event to the incomplete objectives, in order.
  virtual void OnEvent(CLayer* layer, int eventKind, CLayerPart* part);

  int GetCount() const { return static_cast<int>(m_objectives.GetCount()); }
  // Null outside the list; the objective's owner is set to this manager.
  CMissionObjective* GetAt(int index);
  // The first objective of that name (without regard to case); null when none.
  CMissionObjective* FindByName(const char* name);
  // The manager owns the objective from now on.
  void Add(CMissionObjective* objective);
  // Clones of the other's objectives, its win action and its base score (a
  // mission's own base score reaches the score of its play).
  void CopyFrom(const CMissionObjectiveManager& other);
  void CheckWin(CLayer* layer);
  // Base score plus the points of every complete objective that is not required.
  int GetMissionScore() const;
  // Adds GetMissionScore to the live game state's "Score".
  void AddMissionScore(COrvaneSaveData& state) const;
  // The visible objectives, required ones first, into the player's
  // host-to-player packet; the first line tells the player to clear its list.
  void SendObjectives(int player);
  // The same into a given packet (the player's, or a test's).
  void WriteObjectives(CNetPacket& packet);

  int GetBaseScore() const { return m_baseScore; }
  bool HasWinAction() const { return static_cast<bool>(m_winAction); }
  CAction* GetWinAction() const { return m_winAction.Get(); }

private:
  // Writes the visible objectives whose required flag is the one given.
  void WriteGroup(CNetPacket& packet, bool required, bool& clearFirst);

  std::int32_t m_baseScore = 100;
  TObjectPtr<CAction> m_winAction;
  TArray<TObjectPtr<CMissionObjective>> m_objectives;
};
