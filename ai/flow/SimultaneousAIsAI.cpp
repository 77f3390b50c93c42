/*
 * Passes each call on to the entries of one list, in list order, and skips the empty ones. The
 * entries share the owner and the message object but do not see each other's results.
 * HandleMessage alone gathers the answers, into one flag.
 */
#include "ai/flow/SimultaneousAIsAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CSimultaneousAIsAI, 1.0f, CLayerPartAI)

void CSimultaneousAIsAI::DeclareProperties(CPropertyBuilder<CSimultaneousAIsAI>& p)
{
  p.Array("AIs", &CSimultaneousAIsAI::m_ais, ObjectElement("AI", CLayerPartAI::GetStaticClassInfo()));
  p.LegacyName("CMultipleAIsAI");
}

CLayerPartAI* CSimultaneousAIsAI::GetAI(std::uint32_t index) const
{
  // Null stands both for an index past the end and for an empty entry, so the loops below need
  // just one test.
  return index < m_ais.GetCount() ? m_ais[index].Get() : nullptr;
}

void CSimultaneousAIsAI::AppendAI(CLayerPartAI* ai)
{
  static auto* descriptor = static_cast<CArrayProperty*>(CSimultaneousAIsAI::GetStaticClassInfo()->FindProperty("AIs"));
  static_cast<TObjectPtr<CLayerPartAI>*>(descriptor->AppendElement(PropertyTarget(this)))->Reset(ai);
}

// The count is read on every round: a child's action may reach this list.
bool CSimultaneousAIsAI::Begin(CLayerPart* owner)
{
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (CLayerPartAI* ai = GetAI(i)) {
      ai->Begin(owner);
    }
  }
  // The children's own results are dropped: the answer is true even for an empty list.
  return true;
}

void CSimultaneousAIsAI::Update(CLayerPart* owner, float step)
{
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (CLayerPartAI* ai = GetAI(i)) {
      ai->Update(owner, step);
    }
  }
}

bool CSimultaneousAIsAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  bool handled = false;
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (CLayerPartAI* ai = GetAI(i)) {
      // The call stands left of the || so that it runs even after an earlier child has handled the
      // message; the other way round, short-circuiting would skip the remaining children. With
      // answers true and then false, both are asked and the result is true.
      handled = ai->HandleMessage(owner, message) || handled;
    }
  }
  return handled;
}

void CSimultaneousAIsAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                                   const SFloatPair& contactNormal, float passThrough)
{
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (CLayerPartAI* ai = GetAI(i)) {
      ai->OnCollide(owner, other, contactPoint, contactNormal, passThrough);
    }
  }
}

void CSimultaneousAIsAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (CLayerPartAI* ai = GetAI(i)) {
      ai->DrawDebug(owner, frame);
    }
  }
}
