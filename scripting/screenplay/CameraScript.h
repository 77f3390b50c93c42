#pragma once
// Camera tours. A CCameraScript switches every player to a map, glides the
// view from where it is to a named part with a cosine ease, runs an action
// on arrival and holds the view there for a while. A CCameraScriptManager
// runs a list of them one after another as the game's active process,
// pausing the whole game or only the actors while it runs.
//
// The scripts' phase and the manager's current index are run-time state, not
// properties (their count is part of every map's signatures). A manager read
// from a saved game derives them from the saved per-script times, takes its
// game pause again and listens to its trigger part and instigator again.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "scripting/screenplay/GameScriptManager.h"

#include <cstdint>

class CAction;
class CLayerPart;

class CCameraScript : public CPersistentObject
{
  DECLARE_PERSISTENT(CCameraScript)
public:
  enum EPhase { CameraScriptTravelling = 0, CameraScriptWaiting = 1 };

  CCameraScript() { ResetProperties(); }

  // Chooses the layer of the game and the travel: from the present view
  // centre to the centre of the part "Where To Pan" names. Nothing without
  // a game.
  void Begin(CGameContext* game, CLayerPart* trigger, CLayerPart* instigator);
  // One step; false once the wait is over.
  bool Update(CGameContext* game, float seconds, CLayerPart* trigger, CLayerPart* instigator);

  int GetPhase() const { return m_phase; }
  void SetPhase(int phase) { m_phase = phase; }
  bool IsCallBeginSet() const { return m_callBegin != 0; }
  void SetCallBegin(bool set) { m_callBegin = set ? 1 : 0; }
  float GetTimeToPan() const { return m_timeToPan; }
  float GetCurPanTime() const { return m_curPanTime; }
  void SetCurPanTime(float seconds) { m_curPanTime = seconds; }
  float GetTimeToWait() const { return m_timeToWait; }
  float GetCurWaitTime() const { return m_curWaitTime; }
  void SetCurWaitTime(float seconds) { m_curWaitTime = seconds; }
  const SFloatPair& GetStartPoint() const { return m_startPoint; }
  const SFloatPair& GetDirVector() const { return m_dirVector; }
  float GetDist() const { return m_dist; }

  CRefString m_mapName;
  COwnedText m_whereToPan;
  float m_timeToPan = 0.0f;
  float m_timeToWait = 0.0f;
  std::uint8_t m_panToPosition = 1;
  TObjectPtr<CAction> m_destinationAction;

private:
  SFloatPair m_startPoint{0.0f, 0.0f};
  SFloatPair m_dirVector{0.0f, 0.0f};
  float m_curPanTime = 0.0f;
  float m_curWaitTime = 0.0f;
  float m_dist = 0.0f;
  std::uint8_t m_callBegin = 0;
  int m_phase = CameraScriptTravelling;
};

class CCameraScriptManager : public CGameScriptManager
{
  DECLARE_PERSISTENT(CCameraScriptManager)
public:
  CCameraScriptManager() { ResetProperties(); }
  ~CCameraScriptManager() override;

  void Notify(CPersistentObject* sender, const char* text) override;
  // The legacy "Array Item" block appends a script.
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  void AfterLoad() override;

  void Start() override;
  bool Update(float seconds) override;
  void Skip() override;
  // Deletes the manager.
  void Finish() override;

  // Stops listening to the parts held so far and listens to the new ones.
  void SetTriggerAndInstigator(CLayerPart* trigger, CLayerPart* instigator);
  CLayerPart* GetTrigger() const;
  CLayerPart* GetInstigator() const;

  std::uint32_t GetScriptCount() const { return m_scripts.GetCount(); }
  CCameraScript& GetScript(std::uint32_t index) const { return m_scripts[index]; }
  // Appends a default script (tools and tests build tours with it).
  CCameraScript& AddScript();
  std::uint32_t GetCurrentIndex() const { return m_current; }
  bool HasPausedGame() const { return m_wePaused != 0; }
  bool HasPausedActors() const { return m_wePausedActors != 0; }

  std::uint8_t m_pauseGame = 0;
  std::uint8_t m_pauseActors = 0;

private:
  // Where a tour read from a saved game stands: the script it was on and
  // that script's phase.
  void RestoreProgress();
  bool IsDialogShowing() const;
  void SetReference(TObjectRef<CLayerPart>& reference, CLayerPart* part);

  std::uint8_t m_wePaused = 0;
  std::uint8_t m_wePausedActors = 0;
  TObjectArray<CCameraScript> m_scripts;
  TObjectRef<CLayerPart> m_trigger;
  TObjectRef<CLayerPart> m_instigator;
  std::uint32_t m_current = 0;
};
