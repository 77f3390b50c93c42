#pragma once
// COrvaneWarpEffectBehavior: brings an animated entity into view (warp in)
// or lets it vanish (warp out) over "Warp Time" seconds with a warp effect
// attached. With "Fade In" it also drives the entity's play ratio and holds
// the warp at full strength for the first quarter of the time. It listens
// to the entity it works on, so that a deleted entity is forgotten.
//
// A warp without "Warp Effect" runs its timing and play ratio and writes no
// strength.

#include "core/ObjectProperties.h"
#include "entities/EntityBehavior.h"

#include <cstdint>

class CEntityAnimated;
class CWarpEffect;

class COrvaneWarpEffectBehavior : public CRenderEffectBehavior
{
  DECLARE_PERSISTENT(COrvaneWarpEffectBehavior)
public:
  COrvaneWarpEffectBehavior() { ResetProperties(); }
  ~COrvaneWarpEffectBehavior() override;

  void Notify(CPersistentObject* sender, const char* text) override;
  bool Begin(CEntityAnimated* entity) override;
  bool Update(float step, CEntityAnimated* entity) override;
  void End(CEntityAnimated* entity) override;

  void SetWarpEffect(CWarpEffect* effect);
  CWarpEffect* GetWarpEffect() const;
  float GetCurWarpTime() const { return m_curWarpTime; }
  CEntityAnimated* GetConnectedEntity() const;

protected:
  // The entity the behaviour is connected to and listens to; none when it
  // was forgotten (also while that entity is being deleted).
  CEntityAnimated* ConnectedEntity() const;
  // Takes the warp effect off the connected entity, stops listening and
  // forgets it.
  void Disconnect();

private:
  std::uint8_t m_fadeIn = 1;
  std::uint8_t m_warpIn = 1;
  std::uint8_t m_deleteWhenFinished = 0;
  float m_warpTime = 1.0f;
  float m_curWarpTime = 0.0f;
  TObjectPtr<CWarpEffect> m_warpEffect;
  TObjectRef<CEntityAnimated> m_connected;
};
