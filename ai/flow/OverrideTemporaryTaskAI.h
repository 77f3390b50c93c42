#pragma once
// COverrideTemporaryTaskAI: takes every AI but the door AI off a part, locks
// the part's door and runs another AI until that one sends "AI Done" to the
// part; then the AIs come back in their order, the door is unlocked (unless
// it was locked before) and this AI goes with the part's next main pass.

#include "ai/flow/TemporaryTaskBaseAI.h"
#include "core/ObjectProperties.h"

#include <cstdint>

class COverrideTemporaryTaskAI : public CTemporaryTaskBaseAI
{
  DECLARE_PERSISTENT(COverrideTemporaryTaskAI)
public:
  COverrideTemporaryTaskAI() = default;
  COverrideTemporaryTaskAI(CLayerPart* part, CAIBase* temporaryAI);

  std::uint32_t GetKeptCount() const { return m_originalAIs.GetCount(); }
  bool DoorWasLocked() const { return m_doorWasLocked != 0; }

protected:
  void EndTask(CLayerPart* owner) override;

private:
  void Keep(CAIBase* ai);

  TArray<TObjectPtr<CAIBase>> m_originalAIs;
  std::uint8_t m_doorWasLocked = 0;
};
