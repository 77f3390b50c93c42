/*
 * Resolves a target name and answers whether enough of the parts found are active. Execute zeroes
 * a counter, has ApplyToTargets pass the parts to ApplyToTarget, which only counts, and then
 * compares the counter with the minimum.
 */
#include "scripting/actions/parts/CheckExistenceAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CCheckExistenceAction, 1.0f, CAction)

void CCheckExistenceAction::DeclareProperties(CPropertyBuilder<CCheckExistenceAction>& p)
{
  TargetNameProperty(p, "Name To Check For", &CCheckExistenceAction::m_nameToCheckFor, "");
  p.AddDescriptor(new CUnsignedProperty("Desired Minimum Count", nullptr,
                                        CFieldAccess::Of(&CCheckExistenceAction::m_desiredMinimumCount), 4, 1, 1, 1,
                                        999999));
}

bool CCheckExistenceAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                    CLayerPart* instigator)
{
  // The counter is a member, so without this reset a second run would add to the first: 2 active
  // parts would read as 4.
  m_count = 0;
  ApplyToTargets(this, layer, m_nameToCheckFor.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
  // The answer rests on the count alone, and the result of ApplyToTargets is dropped. With a
  // minimum of 3, 2 active parts give false.
  return m_count >= m_desiredMinimumCount;
}

bool CCheckExistenceAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target != nullptr && (target->GetFlags() & LayerPartActive) != 0) {
    ++m_count;
  }
  return true;
}
