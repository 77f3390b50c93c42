/*
 * Decides who may set a trigger off and carries out the firing. Subclasses pass a candidate to
 * AcceptsInstigator and, when their own condition is met, call Fire with one of their action
 * fields. The fired flag is shared by all actions of a trigger and is written only after a
 * success. Three free functions offer the category and projectile tests to triggers that keep
 * their own filter.
 */
#include "scripting/triggers/TriggerAI.h"

#include "ai/combat/ShotAI.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityDestructable.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "scripting/actions/doors/SwitchFlipping.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CTriggerAI, 7.0f, CLayerPartAI)

void CTriggerAI::DeclareProperties(CPropertyBuilder<CTriggerAI>& p)
{
  p.Byte("Trigger Only Once", &CTriggerAI::m_triggerOnlyOnce, 0);
  p.Byte("Debug/Was Triggered", &CTriggerAI::m_wasTriggered, 0, 0);
  p.Byte("Auto-Flip Switch", &CTriggerAI::m_autoFlipSwitch, 1);
  // The registered name is spelled so; maps write the key that way.
  p.Byte("Triggered By/Trigge Must Have HP", &CTriggerAI::m_mustHaveHitPoints, 0);
  p.Byte("Triggered By/Triggered By Anything", &CTriggerAI::m_byAnything, 0);
  p.Byte("Triggered By/Triggered By Players", &CTriggerAI::m_byPlayers, 1);
  p.Byte("Triggered By/Triggered By Enemies", &CTriggerAI::m_byEnemies, 0);
  p.Byte("Triggered By/Triggered By Projectiles", &CTriggerAI::m_byProjectiles, 0);
  p.CharString("Triggered By/Triggered By Name", &CTriggerAI::m_triggeredByName, nullptr);
}

std::uint32_t TriggerPlayerCategoryMask(const CLayerPart* part)
{
  const CGameContext* game = part->GetGameContext();
  // A mask of 0 shares no bit with any flags, so without a game the category test simply fails.
  return game != nullptr ? game->GetPlayerCategoryMask() : 0;
}

std::uint32_t TriggerEnemyCategoryMask(const CLayerPart* part)
{
  const CGameContext* game = part->GetGameContext();
  return game != nullptr ? game->GetEnemyCategoryMask() : 0;
}

bool HasShotAI(CLayerPart* part)
{
  return part != nullptr && part->FindAI(CShotAI::GetStaticClassInfo(), false) != nullptr;
}

void CTriggerAI::SetTriggeredBy(bool anything, bool players, bool enemies, bool projectiles)
{
  m_byAnything = anything ? 1 : 0;
  m_byPlayers = players ? 1 : 0;
  m_byEnemies = enemies ? 1 : 0;
  m_byProjectiles = projectiles ? 1 : 0;
}

// The order of the tests matters: a name match accepts at once, the hit point rule can then
// refuse, and after that one matching category is enough.
bool CTriggerAI::AcceptsInstigator(CLayerPart*, CLayerPart* candidate) const
{
  if (candidate == nullptr) {
    return false;
  }
  const char* name = m_triggeredByName.Get();
  // The comparison ignores case. A match skips the hit point rule, so a named part is accepted
  // even at 0 hit points. A different name does not refuse the part; the categories below still
  // decide.
  if (name != nullptr && name[0] != '\0' && candidate->GetName() != nullptr &&
      CompareNoCase(candidate->GetName(), name) == 0) {
    return true;
  }
  if (m_mustHaveHitPoints != 0) {
    // Only destructible entities can fail this test; a part of another kind has no hit points to
    // check and goes on.
    if (auto* destructable = dynamic_cast<CEntityDestructable*>(candidate);
        destructable != nullptr && destructable->GetHitPoints() <= 0.0f) {
      return false;
    }
  }
  // Stands after the hit point rule, so "anything" still leaves out dead parts when that rule is
  // on.
  if (m_byAnything != 0) {
    return true;
  }
  const std::uint32_t flags = candidate->GetFlags();
  if (m_byPlayers != 0 && (flags & TriggerPlayerCategoryMask(candidate)) != 0) {
    return true;
  }
  if (m_byEnemies != 0 && (flags & TriggerEnemyCategoryMask(candidate)) != 0) {
    return true;
  }
  return m_byProjectiles != 0 && HasShotAI(candidate);
}

bool CTriggerAI::Fire(CLayer* layer, const CObjectPtrBase& actionField, CLayerPart* triggerPart, CLayerPart* instigator)
{
  if (IsSpent()) {
    return false;
  }
  // The wait for a switch at rest applies only with auto-flip on. Refusing here leaves the trigger
  // unspent, so a later attempt can succeed.
  if (m_autoFlipSwitch != 0 && IsSwitchPart(triggerPart) && !IsSwitchAtRest(triggerPart)) {
    return false;
  }
  // A failed action neither spends the trigger nor flips the switch.
  if (!RunAction(layer, actionField, triggerPart, instigator)) {
    return false;
  }
  // Recorded for repeatable triggers as well; IsSpent looks at it only together with the once-only
  // flag. Turning once-only on after a firing therefore makes the trigger spent immediately.
  m_wasTriggered = 1;
  if (m_autoFlipSwitch != 0) {
    FlipSwitch(triggerPart);
  }
  return true;
}

void CTriggerAI::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (key != nullptr && CompareNoCase(key, "Required Name") == 0) {
    // Cleared first, so an empty value leaves no name behind rather than an old one.
    m_triggeredByName.Set(nullptr);
    if (value != nullptr && value[0] != '\0') {
      m_triggeredByName.Set(value);
    }
    if (m_triggeredByName.Get() != nullptr) {
      // With all categories off, the name is the only way in: the default that admits players
      // would otherwise let them set off a trigger meant for one part. An empty name leaves the
      // categories as they were.
      SetTriggeredBy(false, false, false, false);
    }
  }
  // The key is passed on to the base class even when it was recognised above.
  CLayerPartAI::ReadUnknownKey(key, value, file);
}
