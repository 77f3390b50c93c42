#include "ai/AIBase.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CAIBase, 1.0f, CPersistentObject)

void CAIBase::DeclareProperties(CPropertyBuilder<CAIBase>& p)
{
  p.Byte("Marked For Deletion", &CAIBase::m_markedForDeletion, 0);
  p.Object("SubAI", &CAIBase::m_subAI, CAIBase::GetStaticClassInfo());
}

void CAIBase::Notify(CPersistentObject* sender, const char* text)
{
  CPersistentObject::Notify(sender, text);
}

void CAIBase::OnAttach(CLayerPart*) {}

bool CAIBase::Begin(CLayerPart*)
{
  return true;
}

void CAIBase::Update(CLayerPart*, float) {}
void CAIBase::UpdateMotion(CLayerPart*, float) {}
void CAIBase::DrawHook(CLayerPart*, float) {}
void CAIBase::RenderHook(CLayerPart*, CFrameInterface*) {}

bool CAIBase::HandleMessage(CLayerPart*, CAIMessage&)
{
  return false;
}

float CAIBase::FilterDamage(CLayerPart*, float amount, int)
{
  return amount;
}

bool CAIBase::AllowCollision(CLayerPart*, CLayerPart*, CSegment2D*)
{
  return true;
}

bool CAIBase::LetsPass(CLayerPart*, CLayerPart*, CSegment2D*)
{
  return false;
}

void CAIBase::OnCollide(CLayerPart*, CLayerPart*, const SFloatPair&, const SFloatPair&, float) {}
void CAIBase::OfferPart(CLayerPart*, CLayerPart*) {}
void CAIBase::OnOwnerEnterLayer(CLayerPart*, CLayer*) {}
void CAIBase::DrawDebug(CLayerPart*, CFrameInterface*) {}

void CAIBase::SetSubAI(CAIBase* next)
{
  m_subAI.Release();
  m_subAI.Reset(next);
}
