#include "ai/flow/TemporaryTaskAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"

IMPLEMENT_PERSISTENT(CTemporaryTaskAI, 1.0f, CLayerPartAI)

void CTemporaryTaskAI::DeclareProperties(CPropertyBuilder<CTemporaryTaskAI>& p)
{
  p.Object("Temporary AI", &CTemporaryTaskAI::m_temporaryAI, CAIBase::GetStaticClassInfo());
  p.Object("Debug/Original AI", &CTemporaryTaskAI::m_originalAI, CAIBase::GetStaticClassInfo(), nullptr, 3);
}

CTemporaryTaskAI::CTemporaryTaskAI(CLayerPart* part, CAIBase* temporaryAI)
{
  ResetProperties();
  m_temporaryAI.Reset(temporaryAI);
  if (part->GetAICount() == 0) {
    part->AddAI(this);
    return;
  }
  // The slot keeps its place in the part's list, so a pass running over the
  // list meets this AI where the kept one stood.
  m_originalAI.Reset(part->TakeAI(0));
  part->ReplaceAI(0, this);
  if ((part->GetFlags() & LayerPartActive) != 0 && m_temporaryAI) {
    m_temporaryAI.Get()->Begin(part);
  }
}

bool CTemporaryTaskAI::Begin(CLayerPart* owner)
{
  CAIBase* temporary = m_temporaryAI.Get();
  return temporary != nullptr ? temporary->Begin(owner) : true;
}

void CTemporaryTaskAI::Update(CLayerPart* owner, float step)
{
  if (CAIBase* temporary = m_temporaryAI.Get()) {
    temporary->Update(owner, step);
  }
}

bool CTemporaryTaskAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  if (CAIBase* temporary = m_temporaryAI.Get()) {
    if (temporary->HandleMessage(owner, message)) {
      return true;
    }
  }
  if (message.GetType() != CLayerPart::GetAIDoneType() || owner->GetAI(0) != this) {
    return false;
  }
  // The part's list takes this AI to its end, marked: the current or next
  // main pass deletes it with its temporary AI.
  auto* original = static_cast<CAIBase*>(m_originalAI.Release());
  owner->ReplaceAI(0, original);
  if (original != nullptr) {
    original->Begin(owner);
  }
  return true;
}

void CTemporaryTaskAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                                 const SFloatPair& contactNormal, float passThrough)
{
  if (CAIBase* temporary = m_temporaryAI.Get()) {
    temporary->OnCollide(owner, other, contactPoint, contactNormal, passThrough);
  }
}

void CTemporaryTaskAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  DrawDebugShape(m_temporaryAI.Get(), owner, frame);
}
