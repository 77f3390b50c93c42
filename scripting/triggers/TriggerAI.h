#pragma once
// CTriggerAI: the shared base of the touching, collide and pass-through
// triggers. It holds the filter that decides which parts may set a trigger
// off (by name, category, projectile AI, being alive) and the firing rule
// they share: at most once when so configured, never while the owner's
// switch is moving, and the switch flipped after a successful action. The
// subclasses decide when to fire and which of their actions to run.

#include "core/ScalarProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CLayer;

class CTriggerAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CTriggerAI)
public:
  // Whether the candidate may set this trigger off; the owner is not consulted.
  bool AcceptsInstigator(CLayerPart* owner, CLayerPart* candidate) const;
  // Runs the action held in one of this AI's fields under the firing rules;
  // the trigger part is the owner. The action's result, false when refused.
  bool Fire(CLayer* layer, const CObjectPtrBase& actionField, CLayerPart* triggerPart, CLayerPart* instigator);
  // Old maps name the one part that may trigger by "Required Name".
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;

  // Once-only and already fired: nothing fires any more.
  bool IsSpent() const { return m_triggerOnlyOnce != 0 && m_wasTriggered != 0; }
  bool WasTriggered() const { return m_wasTriggered != 0; }
  void SetTriggerOnlyOnce(bool on) { m_triggerOnlyOnce = on ? 1 : 0; }
  void SetAutoFlipSwitch(bool on) { m_autoFlipSwitch = on ? 1 : 0; }
  void SetMustHaveHitPoints(bool on) { m_mustHaveHitPoints = on ? 1 : 0; }
  void SetTriggeredBy(bool anything, bool players, bool enemies, bool projectiles);
  void SetTriggeredByName(const char* name) { m_triggeredByName.Set(name); }
  const char* GetTriggeredByName() const { return m_triggeredByName.Get(); }
  bool IsTriggeredByAnything() const { return m_byAnything != 0; }
  bool IsTriggeredByPlayers() const { return m_byPlayers != 0; }
  bool IsTriggeredByEnemies() const { return m_byEnemies != 0; }
  bool IsTriggeredByProjectiles() const { return m_byProjectiles != 0; }

private:
  std::uint8_t m_triggerOnlyOnce = 0;
  std::uint8_t m_wasTriggered = 0;
  std::uint8_t m_autoFlipSwitch = 1;
  std::uint8_t m_mustHaveHitPoints = 0;
  std::uint8_t m_byAnything = 0;
  std::uint8_t m_byPlayers = 1;
  std::uint8_t m_byEnemies = 0;
  std::uint8_t m_byProjectiles = 0;
  COwnedText m_triggeredByName;
};

// The category filters shared by the triggers that keep their own: the
// player and enemy masks of the part's game (0 without one).
std::uint32_t TriggerPlayerCategoryMask(const CLayerPart* part);
std::uint32_t TriggerEnemyCategoryMask(const CLayerPart* part);
// Whether the part carries a projectile AI.
bool HasShotAI(CLayerPart* part);
