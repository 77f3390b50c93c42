/*
 * Puts an effect behavior on the members of the current team and plays a sound from each. The two
 * parts are independent: a member that is not a CEntityAnimated, or whose behavior stack refuses
 * the effect, still plays the sound.
 */
#include "missions/actions/AddEffectToTeam.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"
#include "entities/EntityBehaviorStack.h"
#include "missions/actions/CurrentTeam.h"
#include "scripting/LenientEnumProperty.h"
#include "sound/SoundBank.h"

IMPLEMENT_PERSISTENT(CAddEffectToTeam, 1.0f, COrvaneAction)

namespace
{
CNamedList* TeamWarpSounds()
{
  return GetSoundList();
}
} // namespace

void CAddEffectToTeam::DeclareProperties(CPropertyBuilder<CAddEffectToTeam>& p)
{
  // A sound folder without the silent default gives no sound rather than
  // ending the program.
  p.AddDescriptor(new CLenientEnumProperty("Warp Sound", CFieldAccess::Of(&CAddEffectToTeam::m_warpSound),
                                           &TeamWarpSounds, "!None.wav", 0));
  p.Object("Warp Behavior", &CAddEffectToTeam::m_warpBehavior, CRenderEffectBehavior::GetStaticClassInfo());
}

void CAddEffectToTeam::SetWarpBehavior(CRenderEffectBehavior* behavior)
{
  m_warpBehavior.Reset(behavior);
}

bool CAddEffectToTeam::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart* instigator)
{
  // The instigator decides which team is meant; the triggering part stands in when there is none.
  for (CLayerPart* member : GetCurrentTeamOf(layer, instigator != nullptr ? instigator : triggerPart)) {
    if (member == nullptr) {
      continue;
    }
    auto* entity = dynamic_cast<CEntityAnimated*>(member);
    if (entity != nullptr && m_warpBehavior) {
      // Each member needs its own copy, as the stack keeps what it accepts; a refused copy still
      // belongs to this method and is deleted.
      auto* copy = dynamic_cast<CEntityBehavior*>(m_warpBehavior.Get()->Clone());
      if (copy != nullptr && !entity->GetBehaviorStack().PushAccepted(entity, copy, BlockingPrioritySouldComplete)) {
        delete copy;
      }
    }
    if (m_warpSound != 0) {
      member->PlaySound(m_warpSound);
    }
  }
  // True even when the team is empty or no effect was accepted.
  return true;
}
