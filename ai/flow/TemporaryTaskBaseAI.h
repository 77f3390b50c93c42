#pragma once
// CTemporaryTaskBaseAI: what the two temporary-task AIs share. The temporary
// AI runs in the place of the part's own AIs and hears everything first;
// when it reports "AI Done" to the part while this AI stands first there,
// EndTask gives the part its own AIs back. Not registered itself: each of the
// two is a class of its own in the files and names the temporary AI there.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

class CTemporaryTaskBaseAI : public CLayerPartAI
{
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  CAIBase* GetTemporaryAI() const { return m_temporaryAI.Get(); }

protected:
  virtual void EndTask(CLayerPart* owner) = 0;

  TObjectPtr<CAIBase> m_temporaryAI;
};
