#pragma once
// CTemporaryTaskAI: steps in front of a part's first AI and runs another AI
// until that one sends "AI Done" to the part; then the part's own AI stands
// first again and begins anew, and this AI goes with the part's next main
// pass. The kept AI is not updated meanwhile.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

class CTemporaryTaskAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CTemporaryTaskAI)
public:
  CTemporaryTaskAI() = default;
  // Takes the temporary AI and puts itself on the part (see the .cpp).
  CTemporaryTaskAI(CLayerPart* part, CAIBase* temporaryAI);

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  CAIBase* GetTemporaryAI() const { return m_temporaryAI.Get(); }
  CAIBase* GetOriginalAI() const { return m_originalAI.Get(); }

private:
  TObjectPtr<CAIBase> m_temporaryAI;
  TObjectPtr<CAIBase> m_originalAI;
};
