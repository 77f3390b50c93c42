/*
 * Holds at most one parked effect in a global slot, and registers a callback that deletes a
 * leftover one when the engine state is reset.
 */
#include "kernel/map/RenderEffect.h"

#include "core/EngineState.h"
#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CRenderEffect, 1.0f, CPersistentObject)
void CRenderEffect::DeclareProperties(CPropertyBuilder<CRenderEffect>&) {}

namespace
{
CRenderEffect* g_receivedEffect = nullptr;
}

void SetReceivedRenderEffect(CRenderEffect* effect)
{
  // Parking the same pointer again must not delete it, or the slot would dangle.
  if (g_receivedEffect != effect) {
    delete g_receivedEffect;
  }
  g_receivedEffect = effect;
}

CRenderEffect* TakeReceivedRenderEffect()
{
  CRenderEffect* effect = g_receivedEffect;
  g_receivedEffect = nullptr;
  return effect;
}

namespace
{
void ForgetReceivedRenderEffect()
{
  SetReceivedRenderEffect(nullptr);
}
const bool kRenderEffectResetAdded = AddEngineStateReset(&ForgetReceivedRenderEffect);
} // namespace
