#pragma once
// COverrideTemporaryTaskAI: takes every AI but the door AI off a part, locks
// the part's door and runs another AI until that one sends "AI Done" to the
// part; then the AIs come back in their order, the door is unlocked (unless
// it was locked before) and this AI goes with the part's next main pass.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class COverrideTemporaryTaskAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(COverrideTemporaryTaskAI)
public:
  COverrideTemporaryTaskAI() = default;
  COverrideTemporaryTaskAI(CLayerPart* part, CAIBase* temporaryAI);

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  CAIBase* GetTemporaryAI() const { return m_temporaryAI.Get(); }
  std::uint32_t GetKeptCount() const { return m_originalAIs.GetCount(); }
  bool DoorWasLocked() const { return m_doorWasLocked != 0; }

private:
  void Keep(CAIBase* ai);

  TObjectPtr<CAIBase> m_temporaryAI;
  TArray<TObjectPtr<CAIBase>> m_originalAIs;
  std::uint8_t m_doorWasLocked = 0;
};
