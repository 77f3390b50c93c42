/*
 * Clones a template AI and hands the clone to the target's skeleton AI, which is looked up first
 * so that no clone is made in vain.
 */
#include "scripting/actions/parts/SkeletonSubAICopy.h"

#include "ai/skeleton/SkeletonAI.h"
#include "kernel/LayerPart.h"

bool GiveSkeletonSubAICopy(const CLayerPartAI* templateAI, CLayerPart* target, SkeletonSubAISetter setter)
{
  if (templateAI == nullptr || target == nullptr) {
    return false;
  }
  auto* skeleton = dynamic_cast<CSkeletonAI*>(target->FindAI(CSkeletonAI::GetStaticClassInfo(), true));
  if (skeleton == nullptr) {
    return false;
  }
  CPersistentObject* clone = templateAI->Clone();
  auto* copy = dynamic_cast<CLayerPartAI*>(clone);
  if (copy == nullptr) {
    // Deleted through the original pointer, since the failed cast left copy null.
    delete clone;
    return false;
  }
  (skeleton->*setter)(target, copy);
  return true;
}
