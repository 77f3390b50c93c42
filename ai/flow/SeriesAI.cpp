/*
 * Plays the entries of a list in turn, with m_current as the state that the methods share. Begin
 * picks the entry to start from, updates, collisions and debug drawing go to the entry the index
 * names, and HandleMessage moves the index on. An "AI Done" that the current entry leaves
 * unhandled leads to Advance, which retires that entry, steps the index and begins the next. At
 * the end the index either wraps to 0 or rests at the count, where GetCurrentAI gives null and
 * updates reach nobody.
 */
#include "ai/flow/SeriesAI.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "core/ScalarProperties.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"

IMPLEMENT_PERSISTENT(CSeriesAI, 1.0f, CLayerPartAI)

void CSeriesAI::DeclareProperties(CPropertyBuilder<CSeriesAI>& p)
{
  p.Array("AIs", &CSeriesAI::m_ais, ObjectElement("AI", CLayerPartAI::GetStaticClassInfo()));
  p.Unsigned("Debug/Current AI", &CSeriesAI::m_current, 0, 3).Unit("1 Based", OneBasedUnitConverter());
  p.Enum("When Done", &CSeriesAI::m_whenDone, &CSeriesAI::GetWhenDoneList, "Do Nothing");
  p.Byte("Restart Series Next Begin", &CSeriesAI::m_restartNextBegin, 0);
}

CNamedList* CSeriesAI::GetWhenDoneList()
{
  static const SNamedRecord records[] = {{WhenDoneRepeatSeries, "Repeat Series", nullptr},
                                         {WhenDoneDoNothing, "Do Nothing", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

CLayerPartAI* CSeriesAI::GetAI(std::uint32_t index) const
{
  return index < m_ais.GetCount() ? m_ais[index].Get() : nullptr;
}

void CSeriesAI::AppendAI(CLayerPartAI* ai)
{
  static auto* descriptor = static_cast<CArrayProperty*>(CSeriesAI::GetStaticClassInfo()->FindProperty("AIs"));
  static_cast<TObjectPtr<CLayerPartAI>*>(descriptor->AppendElement(PropertyTarget(this)))->Reset(ai);
}

bool CSeriesAI::Begin(CLayerPart* owner)
{
  // A series begun again resumes at the entry it had reached: of three entries, index 1 begins
  // entry 1 anew, while index 3 is past the end and goes back to 0. A set restart flag goes back
  // to 0 in either case.
  if (m_current >= m_ais.GetCount() || m_restartNextBegin != 0) {
    m_current = 0;
  }
  if (CLayerPartAI* ai = GetCurrentAI()) {
    ai->Begin(owner);
  }
  return true;
}

void CSeriesAI::Update(CLayerPart* owner, float step)
{
  if (CLayerPartAI* ai = GetCurrentAI()) {
    ai->Update(owner, step);
  }
}

bool CSeriesAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  CLayerPartAI* current = GetCurrentAI();
  // The entry is asked first, so that a series nested in this one can use up "AI Done" for its own
  // step. Only a message the entry refuses may move this series.
  if (current != nullptr && current->HandleMessage(owner, message)) {
    return true;
  }
  // An empty entry counts as a current AI here, so that a series is not
  // stuck on it: the next "AI Done" moves past it.
  if (message.GetType() == CLayerPart::GetAIDoneType() && m_current < m_ais.GetCount()) {
    Advance(owner);
    return true;
  }
  return AnswerQueryAIType(message);
}

void CSeriesAI::Advance(CLayerPart* owner)
{
  if (m_current >= m_ais.GetCount()) {
    return;
  }
  // The notice must go out before the index moves, since GetCurrentAI finds the entry through it.
  if (CLayerPartAI* ai = GetCurrentAI()) {
    CAIMessage deactivated(CLayerPart::GetAIBeingDeactivatedType());
    ai->HandleMessage(owner, deactivated);
  }
  ++m_current;
  if (m_current >= m_ais.GetCount()) {
    if (m_whenDone == WhenDoneRepeatSeries) {
      // With two entries, index 1 steps to 2, wraps to 0 here, and entry 0 is begun below.
      m_current = 0;
    } else {
      if (owner != nullptr) {
        // The index already stands at the count, so if the owner offers this message back to the
        // series, it is not taken for another step.
        CAIMessage done(CLayerPart::GetAIDoneType());
        owner->HandleMessage(done);
      }
      return;
    }
  }
  if (CLayerPartAI* ai = GetCurrentAI()) {
    ai->Begin(owner);
  }
}

void CSeriesAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                          const SFloatPair& contactNormal, float passThrough)
{
  if (CLayerPartAI* ai = GetCurrentAI()) {
    ai->OnCollide(owner, other, contactPoint, contactNormal, passThrough);
  }
}

void CSeriesAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (CLayerPartAI* ai = GetCurrentAI()) {
    ai->DrawDebug(owner, frame);
  }
}
