#pragma once
// CVraskState: one state of the faction AI's state machine. The AI owns one
// object per state and calls into the current one; a state may hold a sub-AI
// that does its walking and fighting, and start and end actions that the
// designer attaches. The concrete states decide when to leave (by asking the
// AI for a state change, which happens at its next update).

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CAIMessage;
class CAction;
class CFrameInterface;
class CLayerPart;
class CLayerPartAI;
class CVraskAI;
struct SFloatPair;

class CVraskState : public CPersistentObject
{
  DECLARE_PERSISTENT(CVraskState)
public:
  CVraskState();
  ~CVraskState() override;

  virtual void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                         const SFloatPair& contactNormal);
  virtual void DrawDebug(CLayerPart* owner, CFrameInterface* frame);
  virtual bool HandleMessage(CLayerPart* owner, CAIMessage& message);
  virtual void Begin(CLayerPart* owner);
  virtual void End(CLayerPart* owner);
  virtual void Update(CLayerPart* owner, float step);
  // Whether the AI reports its vision cone while this state is current.
  virtual bool UsesVision() = 0;

  // The AI sets itself before every call; not saved.
  void SetFactionAI(CVraskAI* ai) { m_factionAI = ai; }
  CVraskAI* GetFactionAI() const { return m_factionAI; }

  std::int32_t GetLastState() const { return m_lastState; }
  void SetLastState(std::int32_t state) { m_lastState = state; }
  std::int32_t GetMoveMode() const { return m_moveMode; }
  void SetMoveMode(std::int32_t mode) { m_moveMode = mode; }

  CLayerPartAI* GetSubAI() const;
  // Takes ownership; none is allowed. The old sub-AI is deleted.
  void SetSubAI(CLayerPartAI* ai);
  // Hands the sub-AI over to the caller and leaves the state without one.
  CLayerPartAI* DetachSubAI();
  CAction* GetStartAction() const;
  CAction* GetEndAction() const;
  // Take ownership.
  void SetStartAction(CAction* action);
  void SetEndAction(CAction* action);

  // The stack of sub-AIs set aside while another one stands in; the state
  // takes the last one back when it ends.
  void PushOldAI(CLayerPartAI* ai);
  std::uint32_t GetOldAICount() const { return m_oldAIs.GetCount(); }

protected:
  // Runs an action of the state for the owner, as the start and end actions
  // run: the faction AI is the trigger AI, the owner the instigator.
  void RunStateAction(CLayerPart* owner, CAction* action);
  // The sub-AI's debug drawing, when there is a sub-AI.
  void DrawSubAIDebug(CLayerPart* owner, CFrameInterface* frame);

  // The concrete states register these under their own names.
  TObjectPtr<CLayerPartAI> m_subAI;
  TObjectPtr<CAction> m_startAction;
  TObjectPtr<CAction> m_endAction;

private:
  std::int32_t m_lastState = 3;
  std::int32_t m_moveMode = 0;
  TArray<TObjectPtr<CLayerPartAI>> m_oldAIs;
  CVraskAI* m_factionAI = nullptr;
};
