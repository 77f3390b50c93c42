#pragma once
// CActionAI: runs one action as an AI. The first update after its properties
// were reset runs the action; every later update reports "AI Done" to the
// owner part, until the AI is removed or whoever holds it moves on.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CAction;

class CActionAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CActionAI)
public:
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  void SetAction(CAction* action);
  bool HasExecutedAction() const { return m_executedAction != 0; }

private:
  TObjectPtr<CAction> m_action;
  std::uint8_t m_executedAction = 0;
};
