/*
 * Steps through a list of children across calls, with m_nextActionIndex as the only progress kept
 * between them. Execute first settles an index past the end, then gives OnRewind its chance to
 * rearrange the list, and only then looks up and runs the child.
 */
#include "scripting/actions/logic/SeriesAction.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CSeriesAction, 2.0f, CMultipleActionsAction)

namespace
{
CNamedList* WhenDoneList()
{
  static const SNamedRecord records[] = {{CSeriesAction::WhenDoneRepeatSeries, "Repeat Series", nullptr},
                                         {CSeriesAction::WhenDoneRepeatLastAction, "Repeat Last Action", nullptr},
                                         {CSeriesAction::WhenDoneDoNothing, "Do Nothing", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}
} // namespace

void CSeriesAction::DeclareProperties(CPropertyBuilder<CSeriesAction>& p)
{
  p.Enum("When Done", &CSeriesAction::m_whenDone, WhenDoneList(), "Repeat Series");
  p.Byte("Require Success To Advance", &CSeriesAction::m_requireSuccessToAdvance, 1);
  p.Unsigned("Debug/Next Action Index", &CSeriesAction::m_nextActionIndex, 0);
}

void CSeriesAction::OnRewind() {}

bool CSeriesAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  const std::uint32_t count = GetActionCount();
  // Past this check count is at least 1, so count - 1 below cannot wrap around.
  if (count == 0) {
    return false;
  }
  // With 3 children the index is 3 after the last one advances. Using >= also catches a saved
  // index beyond a list that is now shorter.
  if (m_nextActionIndex >= count) {
    if (m_whenDone == WhenDoneRepeatLastAction) {
      m_nextActionIndex = count - 1;
    } else if (m_whenDone == WhenDoneDoNothing) {
      return false;
    } else {
      m_nextActionIndex = 0;
    }
  }
  // This must precede the GetAction lookup, since an override may reorder the children. It also
  // happens when a failed first child is retried, and on each repeat of the last action in a list
  // of one.
  if (m_nextActionIndex == 0) {
    OnRewind();
  }
  const std::uint32_t index = m_nextActionIndex;
  // An empty element is passed over even when success is required; otherwise the series would stay
  // on it forever.
  if (GetAction(index) == nullptr) {
    m_nextActionIndex = index + 1;
    return false;
  }
  if (RunAction(index, layer, triggerPart, triggerAI, instigator)) {
    m_nextActionIndex = index + 1;
    return true;
  }
  if (m_requireSuccessToAdvance == 0) {
    m_nextActionIndex = index + 1;
  }
  return false;
}
