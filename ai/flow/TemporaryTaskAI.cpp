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

void CTemporaryTaskAI::EndTask(CLayerPart* owner)
{
  // The part's list takes this AI to its end, marked: the current or next
  // main pass deletes it with its temporary AI.
  auto* original = static_cast<CAIBase*>(m_originalAI.Release());
  owner->ReplaceAI(0, original);
  if (original != nullptr) {
    original->Begin(owner);
  }
}
