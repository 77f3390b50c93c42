/*
 * Resolves the targets for the derived actions and gives each part a copy of m_ai through
 * m_setter, the skeleton setter the derived constructor passed in.
 */
#include "scripting/actions/orders/SkeletonSubAIActionBase.h"

bool CSkeletonSubAIActionBase::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                       CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_target.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSkeletonSubAIActionBase::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // Neither pointer is checked here, so GiveSkeletonSubAICopy has to cope with a null AI or
  // target.
  return GiveSkeletonSubAICopy(m_ai.Get(), target, m_setter);
}
