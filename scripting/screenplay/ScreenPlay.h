#pragma once
// Conversations between team members. A CScreenPlay is a game-script
// process that shows its lines one after another in every player's dialog
// window; each line (CActorLine) offers alternative speakers
// (CActorLineHolder), and the first one that may speak says it. Screenplays
// name characters by their entry in the starting-roster table.
//
// Banter: the game rules hold a CBanterManager, a list of screenplays each
// played at most once a game (the live game state keeps their "banter used"
// flags); CAddBanterAction plays its own screenplay every time it runs.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"
#include "scripting/screenplay/GameScriptManager.h"

#include <cstdint>

class CAction;
class CGameContext;

// One condition: at least one of the actors is on the team.
class CRequiredActor : public CPersistentObject
{
  DECLARE_PERSISTENT(CRequiredActor)
public:
  CRequiredActor() { ResetProperties(); }
  // In the game's team; an empty list never holds.
  bool IsMet(CGameContext* game) const;
  void AddActor(int actor);

  TArray<std::int32_t> m_actors;
};

// One way of speaking a line: who, and the line of which dialog script.
class CActorLineHolder : public CPersistentObject
{
  DECLARE_PERSISTENT(CActorLineHolder)
public:
  CActorLineHolder() { ResetProperties(); }
  // Choosing another script starts from its first line.
  void SetScript(int script);
  // Not bound to the team, or its actor on the game's team.
  bool IsUsable(CGameContext* game) const;

  std::int32_t m_actor = 0;
  std::uint8_t m_mustBeOnTeam = 1;
  std::int32_t m_script = 0;
  std::int32_t m_line = 0;
};

// One step of a screenplay: its speakers in order of preference.
class CActorLine : public CPersistentObject
{
  DECLARE_PERSISTENT(CActorLine)
public:
  CActorLine() { ResetProperties(); }
  // The first usable holder; none when the line is not playable.
  CActorLineHolder* FindSpeaker(CGameContext* game) const;
  CActorLineHolder& AddHolder();
  std::uint32_t GetHolderCount() const { return m_holders.GetCount(); }

private:
  TObjectArray<CActorLineHolder> m_holders;
};

class CScreenPlay : public CGameScriptManager
{
  DECLARE_PERSISTENT(CScreenPlay)
public:
  CScreenPlay() { ResetProperties(); }
  // Gives back the pause it holds.
  ~CScreenPlay() override;
  // Read from a saved game: the pause it holds is taken again.
  void AfterLoad() override;

  void Start() override;
  bool Update(float seconds) override;
  void Skip() override;
  // Runs the finished action, then deletes the screenplay.
  void Finish() override;

  // Every required actor has an alternative on the game's team.
  bool AreRequirementsMet(CGameContext* game) const;

  CRequiredActor& AddRequiredActor();
  CActorLine& AddLine();
  std::uint32_t GetLineCount() const { return m_lines.GetCount(); }
  CActorLine* GetLine(std::uint32_t index) const;
  std::uint32_t GetCurrentLine() const { return m_currentLine; }
  float GetCurrentLineTime() const { return m_currentLineTime; }
  bool HasPausedGame() const { return m_paused != 0; }

  std::uint8_t m_pauseGameWhenRun = 1;
  TObjectPtr<CAction> m_finishedAction;

private:
  // To the next playable line; false when there is none.
  bool Advance();
  void SendCurrentLine();

  TArray<TObjectPtr<CRequiredActor>> m_requiredActors;
  TArray<TObjectPtr<CActorLine>> m_lines;
  std::uint8_t m_paused = 0;
  std::uint32_t m_currentLine = 0xFFFFFFFFu;
  float m_currentLineTime = 0.0f;
};

// The rules' banter: a holder of screenplays, never a process itself.
class CBanterManager : public CGameScriptManager
{
  DECLARE_PERSISTENT(CBanterManager)
public:
  CBanterManager() { ResetProperties(); }

  // A copy of the first screenplay not used yet whose required actors are on
  // the game's team (the caller owns it, it runs in that game), marked used;
  // none when none qualifies.
  CScreenPlay* PickScreenPlay(CGameContext* game);
  CScreenPlay& AddScreenPlay();
  std::uint32_t GetScreenPlayCount() const { return m_screenPlays.GetCount(); }

  // Never run as a process: these do nothing.
  void Start() override {}
  bool Update(float) override { return false; }
  void Skip() override {}
  void Finish() override {}

private:
  TArray<TObjectPtr<CScreenPlay>> m_screenPlays;
};

// Plays a copy of its screenplay as the game's active process when the
// screenplay's required actors are on the team.
class CAddBanterAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CAddBanterAction)
public:
  CAddBanterAction() { ResetProperties(); }
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  CScreenPlay* GetScreenPlay() const { return m_screenPlay.Get(); }

  TObjectPtr<CScreenPlay> m_screenPlay;
};
