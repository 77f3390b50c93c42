/*
 * Pushes a clone of the template behaviour onto the behaviour stack of each animated entity named
 * and plays an optional sound on it. Execute resolves the names, and ApplyToTarget clones, pushes
 * and plays, in that order.
 */
#include "scripting/actions/parts/AddEffectAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"
#include "entities/EntityBehaviorStack.h"
#include "kernel/TargetNameProperty.h"
#include "scripting/LenientEnumProperty.h"
#include "sound/SoundBank.h"

IMPLEMENT_PERSISTENT(CAddEffectAction, 2.0f, CAction)

namespace
{
// Passed to the property as a function, so the property can fetch the list when it needs it.
CNamedList* SoundList()
{
  return GetSoundList();
}
} // namespace

void CAddEffectAction::DeclareProperties(CPropertyBuilder<CAddEffectAction>& p)
{
  TargetNameProperty(p, "Who To Warp", &CAddEffectAction::m_whoToWarp, "$Instigator");
  // The declared default names a silent sound this project's sound folder
  // need not hold; without it the action has no sound rather than ending the
  // program.
  p.AddDescriptor(new CLenientEnumProperty("Warp Sound", CFieldAccess::Of(&CAddEffectAction::m_warpSound), &SoundList,
                                           "!None.wav", 0));
  p.Object("Warp Behavior", &CAddEffectAction::m_warpBehavior, CRenderEffectBehavior::GetStaticClassInfo());
}

// Defined here because the header only forward-declares CRenderEffectBehavior, and replacing an
// owned object needs its full type.
void CAddEffectAction::SetWarpBehavior(CRenderEffectBehavior* behavior)
{
  m_warpBehavior.Reset(behavior);
}

bool CAddEffectAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_whoToWarp.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CAddEffectAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // The cast gives null for a null target as well as for a part that is not an animated entity, so
  // one test covers both.
  auto* entity = dynamic_cast<CEntityAnimated*>(target);
  if (entity == nullptr || !m_warpBehavior) {
    return false;
  }
  auto* copy = dynamic_cast<CEntityBehavior*>(m_warpBehavior.Get()->Clone());
  // A copy the stack does not accept still belongs to this method and is deleted. The sound and
  // the result do not depend on the push.
  if (copy != nullptr && !entity->GetBehaviorStack().PushAccepted(entity, copy, BlockingPrioritySouldComplete)) {
    delete copy;
  }
  // Entry 0 stands for no sound.
  if (m_warpSound != 0) {
    entity->PlaySound(m_warpSound);
  }
  return true;
}
