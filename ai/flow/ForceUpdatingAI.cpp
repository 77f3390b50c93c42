/*
 * Adds the owner as an update monitor to its layer's save data in Begin and takes it out again on
 * the deactivation message. Between the two, the AI calls are passed on to the child. The monitor
 * is tied to the owner part, so both ends must be given the same one.
 */
#include "ai/flow/ForceUpdatingAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"

IMPLEMENT_PERSISTENT(CForceUpdatingAI, 1.0f, CLayerPartAI)

void CForceUpdatingAI::DeclareProperties(CPropertyBuilder<CForceUpdatingAI>& p)
{
  p.Object("AI To Force", &CForceUpdatingAI::m_child, CLayerPartAI::GetStaticClassInfo());
}

namespace
{
// Gives null when there is no owner, no layer or no save data. The callers then leave the monitor
// alone and still serve the child.
CLayerSaveData* SaveDataOf(CLayerPart* owner)
{
  CLayer* layer = owner != nullptr ? owner->GetLayer() : nullptr;
  return layer != nullptr ? layer->GetSaveData() : nullptr;
}
} // namespace

void CForceUpdatingAI::SetChild(CLayerPartAI* child)
{
  m_child.Reset(child);
}

bool CForceUpdatingAI::Begin(CLayerPart* owner)
{
  if (CLayerSaveData* record = SaveDataOf(owner)) {
    // Ten pixels to each side make a box of 20 by 20.
    record->AddUpdateMonitor(owner, kHalfExtent, kHalfExtent);
  }
  // The result speaks for the child alone: without one it is false, although the monitor may have
  // been added.
  return m_child.Get() != nullptr && m_child.Get()->Begin(owner);
}

void CForceUpdatingAI::Update(CLayerPart* owner, float step)
{
  if (CLayerPartAI* child = m_child.Get()) {
    child->Update(owner, step);
  }
}

bool CForceUpdatingAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  // The message is not used up here, so the child hears of the deactivation too, after the monitor
  // is gone.
  if (message.GetType() == CLayerPart::GetAIBeingDeactivatedType()) {
    if (CLayerSaveData* record = SaveDataOf(owner)) {
      record->RemoveUpdateMonitor(owner);
    }
  }
  return m_child.Get() != nullptr && m_child.Get()->HandleMessage(owner, message);
}

void CForceUpdatingAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                                 const SFloatPair& contactNormal, float passThrough)
{
  if (CLayerPartAI* child = m_child.Get()) {
    child->OnCollide(owner, other, contactPoint, contactNormal, passThrough);
  }
}

void CForceUpdatingAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (CLayerPartAI* child = m_child.Get()) {
    child->DrawDebug(owner, frame);
  }
}
