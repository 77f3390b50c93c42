#pragma once
// CSimultaneousAIsAI: runs a list of AIs side by side on one part, for as
// long as it lives, whether or not they report that they are done.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

class CSimultaneousAIsAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CSimultaneousAIsAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  // True when any child handled it.
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  std::uint32_t GetAICount() const { return m_ais.GetCount(); }
  CLayerPartAI* GetAI(std::uint32_t index) const;
  // Appends a child (or an empty entry for none); the list owns it.
  void AppendAI(CLayerPartAI* ai);

private:
  TArray<TObjectPtr<CLayerPartAI>> m_ais;
};
