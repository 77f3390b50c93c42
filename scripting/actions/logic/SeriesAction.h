#pragma once
// CSeriesAction: runs one child per call, in order, remembering where it is
// ("Debug/Next Action Index", saved with the game). "When Done" says what a
// call after the last child does: start over, repeat the last child, or fail.
// With "Require Success To Advance" a failing child is tried again next call.

#include "scripting/actions/logic/MultipleActionsAction.h"

#include <cstdint>

class CSeriesAction : public CMultipleActionsAction
{
  DECLARE_PERSISTENT(CSeriesAction)
public:
  enum EWhenDone : std::int32_t { WhenDoneRepeatSeries = 0, WhenDoneRepeatLastAction = 1, WhenDoneDoNothing = 2 };

  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  // Called when a call begins at the first child; nothing here.
  virtual void OnRewind();

  void SetWhenDone(EWhenDone whenDone) { m_whenDone = whenDone; }
  void SetRequireSuccessToAdvance(bool require) { m_requireSuccessToAdvance = require ? 1 : 0; }
  std::uint32_t GetNextActionIndex() const { return m_nextActionIndex; }

private:
  std::int32_t m_whenDone = WhenDoneRepeatSeries;
  std::uint8_t m_requireSuccessToAdvance = 1;
  std::uint32_t m_nextActionIndex = 0;
};
