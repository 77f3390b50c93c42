#pragma once
// CTemporaryTaskAI: steps in front of a part's first AI and runs another AI
// until that one sends "AI Done" to the part; then the part's own AI stands
// first again and begins anew, and this AI goes with the part's next main
// pass. The kept AI is not updated meanwhile.

#include "ai/flow/TemporaryTaskBaseAI.h"
#include "core/ObjectProperties.h"

class CTemporaryTaskAI : public CTemporaryTaskBaseAI
{
  DECLARE_PERSISTENT(CTemporaryTaskAI)
public:
  CTemporaryTaskAI() = default;
  // Takes the temporary AI and puts itself on the part (see the .cpp).
  CTemporaryTaskAI(CLayerPart* part, CAIBase* temporaryAI);

  CAIBase* GetOriginalAI() const { return m_originalAI.Get(); }

protected:
  void EndTask(CLayerPart* owner) override;

private:
  TObjectPtr<CAIBase> m_originalAI;
};
