#pragma once
// CGotoTargetsAI: sends its owner to the first free spot among a list of
// named target parts. A spot is taken when some third part overlaps the
// owner's shape placed on it, so several characters given the same list
// spread over the spots. While it walks it chooses again every second; on
// arrival it can turn the owner to the facing of an occupied target. It
// reports done (its done action) or failed ("AI Done").

#include "core/ObjectProperties.h"
#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "core/WeakRef.h"
#include "entities/EntityBehaviorMoveToPos.h"
#include "entities/EntityBehaviorTurnToAngle.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CGotoTargetsAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CGotoTargetsAI)
public:
  enum EState : std::int32_t {
    StateStartWalk = 0,
    StateSend = 1,
    StateNothing = 2,
    StateWalking = 3,
    StateArrived = 4,
    StateStartTurn = 5,
    StateTurning = 6,
    StateDone = 7,
    StateDoneToo = 8,
    StateFailed = 9,
    StateEnded = 10,
  };

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  // The chosen part is held as a listening weak reference, so that a part
  // destroyed while chosen is forgotten instead of used.
  void Notify(CPersistentObject* sender, const char* text) override;

  // Whether a third part overlaps the mover's shape placed with its centre on
  // the target's centre.
  static bool IsTargetSpotTaken(CLayerPart* target, CLayerPart* mover);
  // The first target whose spot is taken (or free) as asked becomes the
  // chosen part; with none, the state becomes failed.
  void ChooseTarget(CLayerPart* owner, bool wantTaken);

  int GetState() const { return m_state; }
  void SetState(int state) { m_state = state; }
  CLayerPart* GetChosenPart() const { return m_chosen.Get(); }
  int GetChosenIndex() const { return m_chosenIndex; }
  float GetReplanTimer() const { return m_replanTimer; }
  CEntityBehaviorMoveToPos* GetMovement() const { return m_movement.Get(); }
  CEntityBehaviorTurnToAngle& GetTurnBehavior() { return m_turn; }
  void SetTargets(const char* names) { m_target.Set(names); }
  void SetSetFacingAngleOfTarget(std::uint8_t value) { m_setFacingAngleOfTarget = value; }
  void SetTurnSequenceName(const char* name) { m_turnSequenceName = name; }
  void SetGroupName(const char* name) { m_groupName = name; }
  void SetDoneAction(CAction* action);

private:
  // Ends the AI: forgets the chosen part and the walk.
  void End();

  TObjectPtr<CEntityBehaviorMoveToPos> m_movement;
  TObjectPtr<CAction> m_doneAction;
  std::uint8_t m_setFacingAngleOfTarget = 0;
  CRefString m_turnSequenceName;
  CEntityBehaviorTurnToAngle m_turn;
  COwnedText m_target;
  std::int32_t m_state = StateStartWalk;
  CRefString m_groupName;
  // Not saved.
  std::int32_t m_chosenIndex = -1;
  TWeakRef<CLayerPart> m_chosen{this};
  float m_replanTimer = 0.0f;
};
