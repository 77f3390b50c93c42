#pragma once
// CSimpleCollideTriggerAI: a light collide trigger that may serve every
// entity of a model. Its own small filter; no once-only rule, no lock and no
// switch handling.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CAction;

class CSimpleCollideTriggerAI : public CFlyweightLayerPartAI
{
  DECLARE_PERSISTENT(CSimpleCollideTriggerAI)
public:
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;

  void SetAction(CAction* action);
  void SetTriggeredByAnything(bool on) { m_byAnything = on ? 1 : 0; }

private:
  bool Accepts(CLayerPart* other) const;

  TObjectPtr<CAction> m_action;
  std::uint8_t m_byAnything = 0;
  std::uint8_t m_byPlayers = 1;
  std::uint8_t m_byEnemies = 0;
  std::uint8_t m_byProjectiles = 0;
};
