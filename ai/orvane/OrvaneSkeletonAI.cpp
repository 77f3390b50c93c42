/*
 * Extends the skeleton AI with a weapon-based attack range, hearing while on patrol and an action
 * run on patrol collisions. Each update runs the base class first, then refreshes the range, then
 * listens if the state is still patrol. A noise that passes the flag test becomes the target and
 * moves the AI to the investigate state.
 */
#include "ai/orvane/OrvaneSkeletonAI.h"

#include "ai/noise/AddNoiseAction.h"
#include "ai/noise/NoiseManager.h"
#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItemDefinition.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/WeaponDischargedMessage.h"

namespace
{
// The attack range used when no suitable weapon is in focus.
constexpr float kBareHandedRange = 1.0f;
} // namespace

IMPLEMENT_PERSISTENT(COrvaneSkeletonAI, 3.0f, CSkeletonAI)

void COrvaneSkeletonAI::DeclareProperties(CPropertyBuilder<COrvaneSkeletonAI>& p)
{
  p.Object("Patrol/Patrol Collide Action", &COrvaneSkeletonAI::m_collideAction, CAction::GetStaticClassInfo());
  p.Byte("Patrol/Listen for target", &COrvaneSkeletonAI::m_listenForTarget, 1);
  // The property is inherited, so only its default class is changed here, and only if it is found
  // as an object property.
  if (auto* attack = dynamic_cast<CObjectProperty*>(p.Find("Attack AI"))) {
    attack->SetDefaultClassName("COrvaneStandGroundAttackAI");
  }
  // Worked out at every update from the weapon: files neither write nor read it.
  if (CProperty* range = p.Find("Max Dist")) {
    range->SetFlags(0);
    range->Retire();
  }
}

void COrvaneSkeletonAI::SetCollideAction(CAction* action)
{
  m_collideAction.Reset(action);
}

void COrvaneSkeletonAI::Update(CLayerPart* owner, float step)
{
  SendDebugMessage("OrvaneSkeletonAI being used, please change this to a VraskAI");
  CSkeletonAI::Update(owner, step);
  UpdateAttackRange(owner);
  // The state is read after the base update, so a change made there already decides whether this
  // update listens.
  if (GetState() == StatePatrol && m_listenForTarget != 0) {
    ListenForTarget(owner);
  }
}

void COrvaneSkeletonAI::UpdateAttackRange(CLayerPart* owner)
{
  auto* character = dynamic_cast<CEntityCharacter*>(owner);
  if (character == nullptr) {
    return;
  }
  float& range = AttackMaxDist();
  // Written before the lookups so that each way out below leaves the bare-handed range instead of
  // that of a weapon held earlier.
  range = kBareHandedRange;
  const int primary = FindInventoryType("Primary");
  if (primary < 0) {
    return;
  }
  CInventory& inventory = character->GetInventoryObject();
  // An empty focus slot or an item of another kind fails the cast and keeps the range at 1.
  if (auto* item = dynamic_cast<COrvaneInventoryItem*>(inventory.GetItem(inventory.GetFocusIndex(primary)))) {
    range = item->GetStrikeRadius();
  }
}

void COrvaneSkeletonAI::ListenForTarget(CLayerPart* owner)
{
  CNoiseManager* noises = CAddNoiseAction::GetGameNoiseManager(owner->GetGameContext());
  if (noises == nullptr) {
    return;
  }
  CLayerPart* source = nullptr;
  SFloatPair point{0.0f, 0.0f};
  if (!noises->HearNoise(owner, source, point)) {
    return;
  }
  // Only the low 16 flag bits are compared, and one shared bit is enough to ignore the noise:
  // 0x0005 and 0x0004 share 0x0004, while a shared 0x10000 does not count.
  if (source != nullptr && (source->GetFlags() & owner->GetFlags() & 0xFFFFu) != 0) {
    return;
  }
  owner->SetCurrentTarget(source);
  if (source != nullptr) {
    // Replaces the point where the noise was made with the source's present centre, so the AI aims
    // at where the source is now.
    source->GetCenter(point);
  }
  owner->SetTargetingPoint(point);
  // Comes last so that the target and the point are already in place for anything the state change
  // runs.
  SetState(owner, StateInvestigate);
}

bool COrvaneSkeletonAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  // Weapon discharges are answered here and never reach the base class; other messages do.
  if (message.GetType() == CWeaponDischargedMessage::TypeId()) {
    return false;
  }
  return CSkeletonAI::HandleMessage(owner, message);
}

void COrvaneSkeletonAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                                  const SFloatPair& contactNormal, float passThrough)
{
  CSkeletonAI::OnCollide(owner, other, contactPoint, contactNormal, passThrough);
  // Tested after the base class has handled the collision, so if that ended the patrol the action
  // does not run.
  if (GetState() == StatePatrol && m_collideAction.Get() != nullptr && owner != nullptr) {
    CAction::Run(m_collideAction.Get(), owner->GetLayer(), owner, this, other, this, &m_collideAction);
  }
}
