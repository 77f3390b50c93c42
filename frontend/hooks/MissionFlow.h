#pragma once
// What the mission screens (briefing, debriefing) ask of the game object
// above them: the game-flow step to run once a screen has faded out, the
// number a mission is shown under, the mission time the game displays and
// the player's objectives list. One of the game's roles implements it and the
// game registers it (CGameHooks); without one the screens request nothing and
// show mission 0.

#include <vector>

class CJWindow;
class CMissionDescription;
class CObjectivesList;

class CMissionFlow
{
public:
  virtual ~CMissionFlow() = default;
  // Stores the step (2 team selection, 5 after the debriefing, 7 the network
  // screens) for the game's next update, with the window that asked.
  virtual void RequestGameFlow(CJWindow* window, int step) = 0;
  virtual int GetMissionNumber(const CMissionDescription* description) const = 0;
  // The host's own clock on the host, the value it sent on a client.
  virtual float GetDisplayedMissionTime() = 0;
  virtual CObjectivesList* GetPlayerObjectives() = 0;
  // The live team deleted and made again from the roster indices: the team
  // the team selection hands to the game.
  virtual void ResetTeamAndRespawn(const std::vector<int>& rosterIndices) = 0;
};

void SetMissionFlow(CMissionFlow* flow);
// Null when no game registered one.
CMissionFlow* GetMissionFlow();
