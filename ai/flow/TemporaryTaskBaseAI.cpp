/*
 * Forwards the part's calls to one held AI and watches for the "AI Done" which that AI does not
 * handle itself. HandleMessage then calls EndTask, where the derived class gives the part its own
 * AIs back. Without a temporary AI, Begin still returns true and "AI Done" still ends the task.
 */
#include "ai/flow/TemporaryTaskBaseAI.h"

#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"

bool CTemporaryTaskBaseAI::Begin(CLayerPart* owner)
{
  CAIBase* temporary = m_temporaryAI.Get();
  return temporary != nullptr ? temporary->Begin(owner) : true;
}

void CTemporaryTaskBaseAI::Update(CLayerPart* owner, float step)
{
  if (CAIBase* temporary = m_temporaryAI.Get()) {
    temporary->Update(owner, step);
  }
}

bool CTemporaryTaskBaseAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  if (CAIBase* temporary = m_temporaryAI.Get()) {
    if (temporary->HandleMessage(owner, message)) {
      return true;
    }
  }
  if (message.GetType() != CLayerPart::GetAIDoneType() || owner->GetAI(0) != this) {
    return false;
  }
  // EndTask may change the part's list, so no member is touched after it.
  EndTask(owner);
  return true;
}

void CTemporaryTaskBaseAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                                     const SFloatPair& contactNormal, float passThrough)
{
  if (CAIBase* temporary = m_temporaryAI.Get()) {
    temporary->OnCollide(owner, other, contactPoint, contactNormal, passThrough);
  }
}

void CTemporaryTaskBaseAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  DrawDebugShape(m_temporaryAI.Get(), owner, frame);
}
