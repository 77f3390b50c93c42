#pragma once
// The current mission, as one role of the game object: starting it, the
// objectives lines the host sends this machine, the end-game texts that open
// the end game menu, and asking the host for the objectives. COrvane owns it
// and keeps the mission flow's answers (the mission number, the displayed
// mission time, the player's objectives), which the front end reaches.

#include "frontend/hooks/EndGameMenuRecord.h"
#include "frontend/lists/ObjectivesList.h"

class COrvane;

class COrvaneMission
{
public:
  explicit COrvaneMission(COrvane& game) : m_game(game) {}
  COrvaneMission(const COrvaneMission&) = delete;
  COrvaneMission& operator=(const COrvaneMission&) = delete;

  // The local player's objectives window lines, as the host sent them.
  CObjectivesList& GetObjectivesList() { return m_objectivesList; }
  // What the host last sent for the end game menu.
  CEndGameMenuRecord& GetEndGameMenuRecord() { return m_endGameMenu; }
  // The root window's hand-over of a text from the host: opens the end game
  // menu (when the game has a root window) once with the text and mode.
  void PassMenuText(const char* text, bool mode);
  // What starting a mission sets up: the mission becomes current, its
  // objectives are copied into the live state and its number's bit joins
  // the settings' "Game Info". The rest of the mission's course (start save,
  // movie, screens, music, map) is the game flow's. False for an index the
  // table does not hold.
  bool StartMission(int missionIndex);
  // Asks the host for the visible objectives (the answer fills the
  // objectives list).
  void RequestObjectives();

private:
  COrvane& m_game;
  CObjectivesList m_objectivesList;
  CEndGameMenuRecord m_endGameMenu;
};
