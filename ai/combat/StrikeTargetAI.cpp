/*
 * Drives a strike in two phases split by m_finished: while it is 0, Update plans and advances a
 * walk to the target; once Finish has set it, Update plays the strike sequence until it ends and
 * then calls OnDone. Begin reads the item index and the reach from the owner's inventory once,
 * while RefreshItem looks up the item at that index again on each update. OnDone clears the
 * weapon's in-use flag before the base class ends the AI.
 */
#include "ai/combat/StrikeTargetAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/EntityCharacter.h"
#include "entities/actions/StrikeTargetAction.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/ExcludedWhile.h"
#include "kernel/LayerPart.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr float kBareReach = 40.0f;
// A walk is planned at most this often (seconds).
constexpr float kReplanInterval = 0.25f;
} // namespace

IMPLEMENT_PERSISTENT(CStrikeTargetAI, 1.0f, CGotoRadiusAI)

void CStrikeTargetAI::DeclareProperties(CPropertyBuilder<CStrikeTargetAI>& p)
{
  using C = CStrikeTargetAI;
  // The target, reach and facing come from the owner and its item.
  for (const char* name : {"Destination", "Offset", "Set Facing Angle", "Radius", "Y to X Ratio", "Check LOS"}) {
    if (CProperty* property = p.Find(name)) {
      property->SetFlags(0);
    }
  }
  p.Object("Strike Behavior", &C::m_strikeBehavior, CEntityBehaviorPlaySequenceOnce::GetStaticClassInfo());
  p.Int("Item Def", &C::m_itemDef, -1);
  p.WeakRef("Inventory Item", &C::m_inventoryItem, CInventoryItem::GetStaticClassInfo());
}

CStrikeTargetAI::~CStrikeTargetAI()
{
  // The weapon pointer owns nothing and could outlive its item, so the weak reference must still
  // be set before it is used here.
  if (m_inventoryItem.Get() != nullptr && m_weapon != nullptr) {
    m_weapon->SetCurrentlyUsing(false);
  }
}

CEntityBehaviorPlaySequenceOnce* CStrikeTargetAI::GetStrikeBehavior() const
{
  return m_strikeBehavior.Get();
}

void CStrikeTargetAI::StrikeHook(CLayerPart*, int) {}

void CStrikeTargetAI::RefreshItem(CLayerPart* owner)
{
  // Both references are cleared first, so the early returns below leave no stale item behind when
  // there is no inventory, no index or nothing in the slot.
  m_inventoryItem.Set(nullptr);
  m_weapon = nullptr;
  CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr;
  if (m_itemDef == -1 || inventory == nullptr) {
    return;
  }
  CInventoryItem* item = inventory->GetItem(m_itemDef);
  if (item == nullptr) {
    return;
  }
  // An item of another kind leaves the weak reference empty, and Finish then falls back to the
  // "Strike" sequence.
  if (dynamic_cast<COrvaneInventoryItem*>(item) != nullptr) {
    m_inventoryItem.Set(item);
  }
  m_weapon = dynamic_cast<COrvaneWeaponInventoryItem*>(item);
}

bool CStrikeTargetAI::Begin(CLayerPart* owner)
{
  if (owner == nullptr) {
    return false;
  }
  m_setFacingAngle = 1;
  m_strikeBehavior.Reset();
  m_checkLOS = 1;
  // The bare reach stays unless an item is found below: an orvane item gives its strike radius,
  // another item the strike damage radius of its definition.
  m_radius = kBareReach;
  m_moveTimer = 0.0f;
  m_itemDef = -1;
  auto* character = dynamic_cast<CEntityCharacter*>(owner);
  if (character != nullptr) {
    const CInventory& inventory = character->GetInventoryObject();
    m_itemDef = inventory.GetCurrentIndex();
    if (m_itemDef != -1) {
      const CInventoryItem* item = inventory.GetItem(m_itemDef);
      if (item == nullptr) {
        m_itemDef = -1;
      } else if (const auto* orvaneItem = dynamic_cast<const COrvaneInventoryItem*>(item)) {
        m_radius = orvaneItem->GetStrikeRadius();
      } else if (const CInventoryItemDefinition* definition = item->GetDefinition()) {
        m_radius = definition->GetStrikeDamageRadius();
      }
    }
  }
  RefreshItem(owner);
  if (character != nullptr) {
    if (CInventoryItem* item = m_inventoryItem.Get()) {
      character->SetLastDischargeDefinitionIndex(item->GetDefinitionIndex());
    }
  }
  // Names CGoToAI rather than the direct base CGotoRadiusAI, so a Begin defined in the latter does
  // not run.
  return CGoToAI::Begin(owner);
}

void CStrikeTargetAI::Update(CLayerPart* owner, float step)
{
  if (owner == nullptr) {
    return;
  }
  RefreshItem(owner);
  // The clamp matters because StartMove compares the timer with exactly 0: from 0.1 with a step of
  // 0.16 it becomes 0, not -0.06.
  m_moveTimer = std::max(0.0f, m_moveTimer - step);
  CLayerPart* target = owner->GetCurrentTarget();
  if (m_itemDef == -1 || target == nullptr || target->GetLayer() != owner->GetLayer()) {
    OnDone(owner);
    return;
  }
  if (m_finished == 0) {
    StartMove(owner);
    CGotoRadiusAI::Update(owner, step);
    return;
  }
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  CEntityBehaviorPlaySequenceOnce* strike = m_strikeBehavior.Get();
  if (strike != nullptr && entity != nullptr && !strike->Update(step, entity)) {
    strike->End(entity);
    m_strikeBehavior.Reset();
    OnDone(owner);
  }
}

void CStrikeTargetAI::StartMove(CLayerPart* owner)
{
  // With steps of 0.1 a plan sets the timer to 0.25, the next two updates see about 0.15 and 0.05
  // and return here, and the third sees 0 and plans again.
  if (m_moveTimer != 0.0f) {
    return;
  }
  m_moveTimer = kReplanInterval;
  // Cleared for the new attempt. A target that is gone or on another layer sets it again, and
  // Finish then ends the AI instead of striking.
  m_failedPath = 0;
  CLayerPart* target = owner->GetCurrentTarget();
  if (target == nullptr || target->GetLayer() != owner->GetLayer()) {
    m_failedPath = 1;
    return;
  }
  SFloatPair centre;
  target->GetCenter(centre);
  owner->SetTargetingPoint(centre);
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  // The path leads to the target's own centre, where a collideable target would stand in the way,
  // so it is taken out until this function returns.
  const CExcludedWhile targetOut((target->GetFlags() & LayerPartCollideable) != 0 ? target : nullptr);
  // A refused plan leaves the walk under way as it is.
  auto plan = std::make_unique<CEntityBehaviorMoveToPos>();
  plan->ResetProperties();
  plan->SetMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
  if (plan->SetDestination(entity, centre, m_move.GetPlayRatio(), true)) {
    m_move.CopyFrom(*plan);
  }
}

void CStrikeTargetAI::Finish(CLayerPart* owner)
{
  if (m_failedPath != 0) {
    OnDone(owner);
    return;
  }
  m_finished = 1;
  m_moveFinished = 1;
  if (m_makeNewHome != 0) {
    owner->OnPlaced();
  }
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  CInventoryItem* item = m_inventoryItem.Get();
  const char* sequence = item != nullptr ? item->GetDischargeSequence(owner) : "Strike";
  // When no play-once behavior comes back, the strike action below runs instead and OnDone follows
  // at once.
  auto* strike = dynamic_cast<CEntityBehaviorPlaySequenceOnce*>(
      CreatePlaySequenceOnceBehavior(entity, sequence, 1.0f, "Idle", 0.0f));
  m_strikeBehavior.Reset(strike);
  if (strike != nullptr) {
    strike->Begin(entity);
    if (m_weapon != nullptr) {
      m_weapon->SetCurrentlyUsing(true);
    }
    return;
  }
  CStrikeTargetAction action;
  CAction::RunForObject(&action, owner->GetLayer(), nullptr, this, owner, this);
  OnDone(owner);
}

void CStrikeTargetAI::OnDone(CLayerPart* owner)
{
  // A lost target, a failed path and a finished strike all end here, so the in-use flag set in
  // Finish is cleared on each of these ways out.
  if (m_weapon != nullptr) {
    m_weapon->SetCurrentlyUsing(false);
  }
  CGoToAI::OnDone(owner);
}

void CStrikeTargetAI::Notify(CPersistentObject* sender, const char* text)
{
  // The weapon pointer refers to the same item, so it must go as soon as the weak reference drops
  // it, or OnDone would write to a deleted object.
  if (m_inventoryItem.DropOnNotice(sender, text)) {
    m_weapon = nullptr;
  }
  CGotoRadiusAI::Notify(sender, text);
}
