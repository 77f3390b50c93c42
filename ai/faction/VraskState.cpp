#include "ai/faction/VraskState.h"

#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityWalking.h"
#include "kernel/AIBase.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/StateDoneMessage.h"

namespace
{
CArrayProperty& OldAIsDescriptor()
{
  // Looked up once and kept for later calls. The name must match the one registered in
  // DeclareProperties, because the result is dereferenced directly.
  static auto* descriptor = static_cast<CArrayProperty*>(CVraskState::GetStaticClassInfo()->FindProperty("Old AI"));
  return *descriptor;
}
} // namespace

IMPLEMENT_PERSISTENT_ABSTRACT(CVraskState, 3.0f, CPersistentObject)

void CVraskState::DeclareProperties(CPropertyBuilder<CVraskState>& p)
{
  using C = CVraskState;
  // Remembered from a switch out of a target event set by a message: named
  // from the to-state list so that the saved game reads back.
  p.Enum("Last State", &C::m_lastState, &CVraskAI::GetToStateList, "Patrol", 0);
  p.Enum("Move Mode", &C::m_moveMode, &CVraskAI::GetMoveModeList, "Walk", 1);
  p.Array("Old AI", &C::m_oldAIs, ObjectElement("AI", CLayerPartAI::GetStaticClassInfo()), nullptr, true, 0);
}

CVraskState::CVraskState() = default;
CVraskState::~CVraskState() = default;

CLayerPartAI* CVraskState::GetSubAI() const
{
  return m_subAI.Get();
}

void CVraskState::SetSubAI(CLayerPartAI* ai)
{
  m_subAI.Reset(ai);
}

CLayerPartAI* CVraskState::DetachSubAI()
{
  return dynamic_cast<CLayerPartAI*>(m_subAI.Release());
}

CAction* CVraskState::GetStartAction() const
{
  return m_startAction.Get();
}

CAction* CVraskState::GetEndAction() const
{
  return m_endAction.Get();
}

void CVraskState::SetStartAction(CAction* action)
{
  m_startAction.Reset(action);
}

void CVraskState::SetEndAction(CAction* action)
{
  m_endAction.Reset(action);
}

// Ownership passes in either case: the sub-AI is stored in a new slot, or deleted when no slot
// could be added. The caller must not delete it afterwards.
void CVraskState::PushOldAI(CLayerPartAI* ai)
{
  auto* slot = static_cast<TObjectPtr<CLayerPartAI>*>(OldAIsDescriptor().AppendElement(PropertyTarget(this)));
  if (slot != nullptr) {
    slot->Reset(ai);
  } else {
    delete ai;
  }
}

void CVraskState::RunStateAction(CLayerPart* owner, CAction* action)
{
  // Actions are optional, so Begin and End call this without checking for one.
  if (action == nullptr) {
    return;
  }
  CAction::RunForObject(action, owner != nullptr ? owner->GetLayer() : nullptr, owner, m_factionAI, owner, this);
}

void CVraskState::OnCollide(CLayerPart*, CLayerPart*, const SFloatPair&, const SFloatPair&) {}

void CVraskState::DrawDebug(CLayerPart*, CFrameInterface*) {}

// True means the sub-AI consumed the message. Derived states that handle messages ask this first
// and look at a message themselves when it returns false.
bool CVraskState::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  CLayerPartAI* sub = m_subAI.Get();
  return sub != nullptr && sub->HandleMessage(owner, message);
}

void CVraskState::Begin(CLayerPart* owner)
{
  // The action runs before the sub-AI is read, so a sub-AI that the action puts in place is the
  // one that begins.
  RunStateAction(owner, m_startAction.Get());
  if (CLayerPartAI* sub = m_subAI.Get()) {
    sub->Begin(owner);
  }
  // The speed comes after the sub-AI's Begin, so the state's move mode has the last word. Owners
  // that do not walk, and a null owner, fail the cast and are skipped.
  if (auto* walking = dynamic_cast<CEntityWalking*>(owner)) {
    walking->SetMovementSpeed(static_cast<CEntityWalking::EMovementSpeed>(m_moveMode));
  }
}

void CVraskState::End(CLayerPart* owner)
{
  if (CLayerPartAI* sub = m_subAI.Get()) {
    CStateDoneMessage done;
    sub->HandleMessage(owner, done);
  }
  RunStateAction(owner, m_endAction.Get());
  // Counted after the end action, so a sub-AI pushed by that action is included. With two on the
  // stack, index 1 is restored and index 0 waits for the next End.
  const std::uint32_t count = m_oldAIs.GetCount();
  if (count != 0) {
    // Released before its slot is removed, otherwise removing the slot would delete the sub-AI
    // that is about to be restored.
    CPersistentObject* kept = m_oldAIs[count - 1].Release();
    OldAIsDescriptor().RemoveElement(PropertyTarget(this), count - 1);
    m_subAI.Reset(kept);
  }
}

void CVraskState::Update(CLayerPart* owner, float step)
{
  if (CLayerPartAI* sub = m_subAI.Get()) {
    sub->Update(owner, step);
  }
}

void CVraskState::DrawSubAIDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (CLayerPartAI* ai = GetSubAI()) {
    CAIBase::DrawDebugShape(ai, owner, frame);
  }
}
