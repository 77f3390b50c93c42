/*
 * Runs one action when the owner collides with a part that passes the filter. OnCollide rules out
 * unsuitable contacts, asks Accepts about the other part and then runs the action with that part
 * as instigator. A collision changes no field here, which matters because one object may serve
 * many owners.
 */
#include "scripting/triggers/SimpleCollideTriggerAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"
#include "scripting/triggers/TriggerAI.h"

IMPLEMENT_PERSISTENT(CSimpleCollideTriggerAI, 1.0f, CFlyweightLayerPartAI)

void CSimpleCollideTriggerAI::DeclareProperties(CPropertyBuilder<CSimpleCollideTriggerAI>& p)
{
  p.Object("Action", &CSimpleCollideTriggerAI::m_action, CAction::GetStaticClassInfo());
  p.Byte("Triggered By/Triggered By Anything", &CSimpleCollideTriggerAI::m_byAnything, 0);
  p.Byte("Triggered By/Triggered By Players", &CSimpleCollideTriggerAI::m_byPlayers, 1);
  p.Byte("Triggered By/Triggered By Enemies", &CSimpleCollideTriggerAI::m_byEnemies, 0);
  p.Byte("Triggered By/Triggered By Projectiles", &CSimpleCollideTriggerAI::m_byProjectiles, 0);
}

void CSimpleCollideTriggerAI::SetAction(CAction* action)
{
  m_action.Reset(action);
}

// The tests are alternatives: one enabled category that matches is enough. With the defaults only
// the player test is on, so a part outside the player category is refused.
bool CSimpleCollideTriggerAI::Accepts(CLayerPart* other) const
{
  if (other == nullptr) {
    return false;
  }
  if (m_byAnything != 0) {
    return true;
  }
  // The mask comes from the other part's own game and is 0 without one, so the test then fails.
  if (m_byPlayers != 0 && (other->GetFlags() & TriggerPlayerCategoryMask(other)) != 0) {
    return true;
  }
  if (m_byEnemies != 0 && (other->GetFlags() & TriggerEnemyCategoryMask(other)) != 0) {
    return true;
  }
  return m_byProjectiles != 0 && HasShotAI(other);
}

void CSimpleCollideTriggerAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair&, const SFloatPair&,
                                        float passThrough)
{
  // Only a contact with a pass-through value of exactly 0 counts.
  if (passThrough != 0.0f || owner == nullptr || !Accepts(other) || !m_action) {
    return;
  }
  RunAction(owner->GetLayer(), m_action, owner, other);
}
