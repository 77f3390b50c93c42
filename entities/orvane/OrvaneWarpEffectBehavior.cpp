/*
 * Runs a timed warp on one animated entity. Begin attaches the effect and starts listening to the
 * entity; Update turns the elapsed time into an effect strength and a play ratio until it returns
 * false; End disconnects and can make the entity die. Disconnect and Notify clear the connection,
 * so a later clean-up, such as the destructor's, finds nothing left to undo.
 */
#include "entities/orvane/OrvaneWarpEffectBehavior.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "kernel/LayerPart.h"
#include "kernel/effects/WarpEffect.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(COrvaneWarpEffectBehavior, 1.0f, CRenderEffectBehavior)

namespace
{
// The share of the time a fading warp holds at full strength.
constexpr float kWarpHoldShare = 0.25f;
} // namespace

void COrvaneWarpEffectBehavior::DeclareProperties(CPropertyBuilder<COrvaneWarpEffectBehavior>& p)
{
  using C = COrvaneWarpEffectBehavior;
  p.Byte("Warp In", &C::m_warpIn, 1);
  p.Byte("Fade In", &C::m_fadeIn, 1);
  p.Float("Warp Time", &C::m_warpTime, 1.0f).Unit("Seconds");
  p.Object("Warp Effect", &C::m_warpEffect, CWarpEffect::GetStaticClassInfo());
  p.Float("Cur Warp Time", &C::m_curWarpTime, 0.0f).Unit("Seconds");
  p.Byte("Delete When Finished", &C::m_deleteWhenFinished, 0);
  p.ObjectRef("Who we are connected to", &C::m_connected, CEntityAnimated::GetStaticClassInfo());
}

COrvaneWarpEffectBehavior::~COrvaneWarpEffectBehavior()
{
  Disconnect();
}

void COrvaneWarpEffectBehavior::SetWarpEffect(CWarpEffect* effect)
{
  m_warpEffect.Reset(effect);
}

CWarpEffect* COrvaneWarpEffectBehavior::GetWarpEffect() const
{
  return m_warpEffect.Get();
}

CEntityAnimated* COrvaneWarpEffectBehavior::GetConnectedEntity() const
{
  return ConnectedEntity();
}

CEntityAnimated* COrvaneWarpEffectBehavior::ConnectedEntity() const
{
  return m_connected.Get();
}

void COrvaneWarpEffectBehavior::Disconnect()
{
  if (CEntityAnimated* entity = ConnectedEntity()) {
    entity->RemoveRenderEffect(m_warpEffect.Get());
    entity->RemoveListener(this);
  }
  m_connected.Set(nullptr);
}

void COrvaneWarpEffectBehavior::Notify(CPersistentObject* sender, const char* text)
{
  // The sender is compared as a plain object, because an entity in the middle of its deletion must
  // still be recognised although it no longer counts as an animated one.
  if (sender == nullptr || sender != m_connected.GetObject() || text == nullptr || !EqualsNoCase(text, "Delete")) {
    return;
  }
  // While the entity is deleted it is no animated entity any more: nothing
  // of it is touched, it is only forgotten.
  if (CEntityAnimated* entity = ConnectedEntity()) {
    entity->RemoveRenderEffect(m_warpEffect.Get());
    entity->RemoveListener(this);
  }
  m_connected.Set(nullptr);
}

bool COrvaneWarpEffectBehavior::Begin(CEntityAnimated* entity)
{
  if (entity == nullptr) {
    return true;
  }
  entity->AddRenderEffect(m_warpEffect.Get());
  if (CEntityAnimated* previous = ConnectedEntity()) {
    // Taking the listener off first also covers a second Begin on the same entity, which would
    // otherwise add it twice.
    previous->RemoveListener(this);
  }
  m_connected.Set(entity);
  entity->AddListener(this);
  entity->SetFlags(LayerPartVisible | LayerPartActive);
  if (m_warpIn != 0 && m_fadeIn != 0) {
    // Without this the entity would keep its former play ratio until the first Update.
    entity->SetPlayRatio(0.0f);
  }
  return true;
}

bool COrvaneWarpEffectBehavior::Update(float step, CEntityAnimated* entity)
{
  // Tested before the clock moves: the update that reaches the end still applies full progress,
  // and the next one returns false. A warp time of 0 ends here at once and never gets to the
  // division below.
  if (m_curWarpTime >= m_warpTime) {
    if (m_fadeIn != 0 && entity != nullptr) {
      entity->SetPlayRatio(m_warpIn != 0 ? 1.0f : 0.0f);
    }
    if (entity != nullptr) {
      entity->RemoveRenderEffect(m_warpEffect.Get());
    }
    Disconnect();
    return false;
  }
  m_curWarpTime += step;
  const float hold = m_fadeIn != 0 ? kWarpHoldShare * m_warpTime : 0.0f;
  float progress = 0.0f;
  if (m_curWarpTime > hold) {
    // With a fade and a warp time of 2, the hold is 0.5. At 1.25 seconds the progress is 0.75 /
    // 1.5 = 0.5, which gives half strength. The cap covers a step that runs past the end.
    progress = std::min((m_curWarpTime - hold) / (m_warpTime - hold), 1.0f);
  }
  if (CWarpEffect* effect = m_warpEffect.Get()) {
    effect->SetIntensity(1.0f - progress);
  }
  if (m_fadeIn != 0 && entity != nullptr) {
    entity->SetPlayRatio(m_warpIn != 0 ? progress : 1.0f - progress);
  }
  return true;
}

void COrvaneWarpEffectBehavior::End(CEntityAnimated* entity)
{
  // Goes first, so the behaviour has stopped listening by the time the entity dies.
  Disconnect();
  if (m_deleteWhenFinished != 0 && entity != nullptr) {
    entity->Die();
  }
  // The stack that ends the behaviour deletes it.
}
