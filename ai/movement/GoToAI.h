#pragma once
// CGoToAI: walks its owner to a named destination part (plus an offset),
// optionally turns it to a facing afterwards, and runs its done action. The
// walk is an embedded move-to-position behaviour driven directly; a walk
// that cannot be planned leaves the owner standing and is asked for again
// every second. The AI never marks itself for deletion: whoever runs it ends
// it on "AI Done" (sent by the default done action, or directly on failure).
// The radius, point-and-action and give-item AIs change when a walk counts as
// arrived and what happens then.

#include "core/ObjectProperties.h"
#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "entities/EntityBehaviorMoveToPos.h"
#include "entities/EntityBehaviorTurnToAngle.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CGoToAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CGoToAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  // "X Offset" and "Y Offset" of older files set the halves of "Offset".
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;

  // --- New virtual operations, in slot order ---
  // With a failed path "AI Done" goes to the owner; else the done action runs.
  virtual void OnDone(CLayerPart* owner);
  virtual void DrawDestination(CLayerPart* owner, CFrameInterface* frame);
  // Starts the walk again when the owner has lost its current target.
  virtual void EnsureTarget(CLayerPart* owner);
  virtual void StartMove(CLayerPart* owner);
  virtual void Finish(CLayerPart* owner);
  virtual void StartTurn(CLayerPart* owner);

  // Draws a yellow cross centred at the point.
  static void DrawCross(CFrameInterface* frame, const SFloatPair& point);
  // Hands the point to the move behaviour at "Play Ratio", forced; a refused
  // way marks the path failed and leaves the owner standing.
  void MoveTo(CLayerPart* owner, const SFloatPair& point);
  // The current target's centre, else the targeting point, plus "Offset".
  SFloatPair GetGoal(CLayerPart* owner) const;
  // "AI Done" handed to the owner, not handled.
  static void SendAIDone(CLayerPart* owner);

  bool IsFinished() const { return m_finished != 0; }
  bool IsMoveFinished() const { return m_moveFinished != 0; }
  bool HasFailedPath() const { return m_failedPath != 0; }
  void SetFailedPath(bool failed) { m_failedPath = failed ? 1 : 0; }
  const char* GetDestination() const { return m_destination.Get(); }
  void SetDestination(const char* name) { m_destination.Set(name); }
  const SFloatPair& GetOffset() const { return m_offset; }
  void SetOffset(const SFloatPair& offset) { m_offset = offset; }
  void SetStartingAction(CAction* action);
  void SetDoneAction(CAction* action);
  CAction* GetDoneAction() const;
  void SetMakeNewHome(bool make) { m_makeNewHome = make ? 1 : 0; }
  bool GetSetFacingAngle() const { return m_setFacingAngle != 0; }
  void SetSetFacingAngle(bool set) { m_setFacingAngle = set ? 1 : 0; }
  void SetTurnSequenceName(const char* name) { m_turnSequenceName = name; }
  float GetPlayRatio() const { return m_playRatio; }
  float GetTimeToTryToMove() const { return m_timeToTryToMove; }
  CEntityBehaviorMoveToPos& GetMoveBehavior() { return m_move; }
  CEntityBehaviorTurnToAngle& GetTurnBehavior() { return m_turn; }

  // Wraps an angle once into [0, 2 pi).
  static float WrapIntoTurn(float radians);

protected:
  // The goal given to the move behaviour with the part excluded from the
  // path query when it is collidable.
  void MoveToPart(CLayerPart* owner, CLayerPart* part, const SFloatPair& goal);

  COwnedText m_destination;
  SFloatPair m_offset{0.0f, 0.0f};
  TObjectPtr<CAction> m_startingAction;
  std::uint8_t m_finished = 0;
  std::uint8_t m_moveFinished = 0;
  std::uint8_t m_failedPath = 0;
  CEntityBehaviorMoveToPos m_move;
  TObjectPtr<CAction> m_doneAction;
  std::uint8_t m_makeNewHome = 0;
  float m_playRatio = 0.0f;
  float m_timeToTryToMove = 0.0f;
  std::uint8_t m_setFacingAngle = 0;
  CRefString m_turnSequenceName;
  CEntityBehaviorTurnToAngle m_turn;
  std::uint8_t m_needToCallStart = 1;
};
