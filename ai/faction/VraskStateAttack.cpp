/*
 * Decides on every update whether to keep fighting. The checks run in a fixed order: a shot under
 * way, a lost target, a target beyond weapon reach, then a reason to back off; the attack sub-AI
 * is updated when none of them leaves the state. A check that requests a state returns at once, so
 * one update makes at most one request and the sub-AI does not act after it.
 */
#include "ai/faction/VraskStateAttack.h"

#include "ai/faction/VraskAI.h"
#include "ai/orvane/OrvaneAttackAI.h"
#include "ai/orvane/OrvaneStandGroundAttackAI.h"
#include "core/PropertyBuilder.h"
#include "items/Inventory.h"
#include "items/orvane/OrvaneEnergyWeaponInventoryItem.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(CVraskStateAttack, 1.0f, CVraskState)

void CVraskStateAttack::DeclareProperties(CPropertyBuilder<CVraskStateAttack>& p)
{
  using C = CVraskStateAttack;
  p.Object("Attack AI", &C::m_subAI, CLayerPartAI::GetStaticClassInfo(),
           COrvaneStandGroundAttackAI::GetStaticClassInfo());
  p.Object("Start Action", &C::m_startAction, CAction::GetStaticClassInfo());
  p.Object("End Action", &C::m_endAction, CAction::GetStaticClassInfo());
}

// Divides the missing energy by the recharge rate: a shot that uses 10 with a charge of 4 and a
// rate of 3 takes 2 seconds. A null owner, no inventory or another kind of item gives 0.
float GetShotRechargeTime(CLayerPart* owner)
{
  CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr;
  const auto* weapon =
      inventory != nullptr
          ? dynamic_cast<COrvaneEnergyWeaponInventoryItem*>(inventory->GetItem(inventory->GetCurrentIndex()))
          : nullptr;
  if (weapon == nullptr) {
    return 0.0f;
  }
  const float use = GetWeaponEnergyUse(weapon);
  const float recharge = GetWeaponEnergyRecharge(weapon);
  // Keeps a full enough weapon from yielding a negative time and a zero rate from being a divisor.
  if (!(weapon->GetCharge() < use) || recharge == 0.0f) {
    return 0.0f;
  }
  return (use - weapon->GetCharge()) / recharge;
}

void CVraskStateAttack::Begin(CLayerPart* owner)
{
  CVraskState::Begin(owner);
  if (CVraskAI* ai = GetFactionAI()) {
    ai->MakePrimaryItemCurrent(owner);
    ai->UpdateWeaponDistance(owner);
    // No running away during the first second of a fight.
    ai->SetStandGroundTime(1.0f);
  }
}

void CVraskStateAttack::Update(CLayerPart* owner, float step)
{
  // A shot under way is finished before the target is reconsidered.
  if (auto* attack = dynamic_cast<COrvaneAttackAI*>(GetSubAI()); attack != nullptr && !attack->IsIdle(owner)) {
    CVraskState::Update(owner, step);
    return;
  }
  CVraskAI* ai = GetFactionAI();
  if (ai == nullptr) {
    return;
  }
  CLayerPart* target = owner->GetCurrentTarget();
  if (target == nullptr || !ai->IsValidTarget(owner, target) || !ai->CanSeeTarget(owner, target)) {
    ai->RequestState(CVraskAI::StateLostATarget, true);
    return;
  }
  SFloatPair centre;
  target->GetCenter(centre);
  owner->SetTargetingPoint(centre);
  // Squared, like the weapon distance it is compared with, so no root is needed.
  const float distance = ScaledDistanceSquared(owner, centre);
  if (distance > ai->GetWeaponDistSqrd()) {
    ai->RequestState(CVraskAI::StatePursue, true);
    return;
  }
  // The comparison is with exactly zero, so the time set in Begin must have run down fully before
  // either retreat below can happen.
  if (ai->RunsAwayIfTooClose() && ai->GetStandGroundTime() == 0.0f) {
    // The 0.05 applies to squared values, so it is about 22 percent of the reach: at a weapon
    // distance of 200 the limit is 2000, or roughly 45 units.
    if (0.05f * ai->GetWeaponDistSqrd() >= distance) {
      ai->RequestState(CVraskAI::StateRunAway, false);
      ai->SetRetreatTime(3.0f);
      return;
    }
    const float recharge = GetShotRechargeTime(owner);
    // A wait of up to 0.25 seconds is stood out in place. A longer one sets the retreat time,
    // capped at one second: 0.6 stays 0.6, and 3 becomes 1.
    if (recharge > 0.25f) {
      ai->RequestState(CVraskAI::StateRunAway, false);
      ai->SetRetreatTime(std::min(recharge, 1.0f));
      return;
    }
  }
  CVraskState::Update(owner, step);
}

void CVraskStateAttack::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  DrawSubAIDebug(owner, frame);
}
