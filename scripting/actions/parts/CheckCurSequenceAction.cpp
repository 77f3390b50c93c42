/*
 * Tests whether an animated entity is showing a given sequence and changes nothing. Execute
 * resolves the names, asking for animated entities only, and ApplyToTarget compares the sequence
 * names.
 */
#include "scripting/actions/parts/CheckCurSequenceAction.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CCheckCurSequenceAction, 1.0f, CAction)

void CCheckCurSequenceAction::DeclareProperties(CPropertyBuilder<CCheckCurSequenceAction>& p)
{
  TargetNameProperty(p, "Target Name", &CCheckCurSequenceAction::m_targetName, "");
  p.CharString("Animation", &CCheckCurSequenceAction::m_animation, nullptr);
}

bool CCheckCurSequenceAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                      CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targetName.Get(), triggerPart, triggerAI, instigator, 0.0f,
                        CEntityAnimated::GetStaticClassInfo());
}

bool CCheckCurSequenceAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(target);
  // An unset "Animation" fails for every entity, and the comparison below is never given a null.
  if (entity == nullptr || m_animation.Get() == nullptr) {
    return false;
  }
  const char* current = entity->GetCurrentSequenceName();
  // CompareTrimmed returns 0 for a match, so " Walk" equals "walk". An entity with no current
  // sequence name does not match.
  return current != nullptr && CompareTrimmed(current, m_animation.Get()) == 0;
}
