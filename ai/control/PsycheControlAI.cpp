/*
 * Swaps an enemy's state-machine AI for a player-style order queue and later undoes the swap.
 * Attach takes the old AI off the part and holds it; while control lasts, damage and a change of
 * side are handled here. Release, called directly or after a "Died" notice, returns the AI, the
 * selection and the categories. It clears both part references near its end, since the earlier
 * steps still read them. A nonzero m_oldFlags marks a part that has changed sides and has
 * categories to get back.
 */
#include "ai/control/PsycheControlAI.h"

#include "ai/combat/StunAI.h"
#include "ai/faction/VraskAI.h"
#include "ai/skeleton/SkeletonBaseAI.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityDestructable.h"
#include "graphics/Model.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/CategoryList.h"
#include "kernel/EntityBase.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "kernel/live/LiveState.h"
#include "kernel/messages/ForceStateMessage.h"
#include "kernel/messages/InvestigateMessage.h"
#include "kernel/messages/SetStateMessage.h"

#include <algorithm>

namespace
{
// Without a game the mask is 0, which the callers take as nothing to set or clear.
std::uint32_t PlayerAndTeamMemberMask(const CLayerPart* part)
{
  const CGameContext* game = part->GetGameContext();
  return game != nullptr ? game->GetPlayerCategoryMask() | game->GetTeamMemberCategoryMask() : 0u;
}

std::uint32_t EnemyMask(const CLayerPart* part)
{
  const CGameContext* game = part->GetGameContext();
  return game != nullptr ? game->GetEnemyCategoryMask() : 0u;
}

CLiveState* LiveGameState(const CLayerPart* part)
{
  CGameContext* game = part->GetGameContext();
  return game != nullptr ? game->GetSaveData() : nullptr;
}

// A part without hit points counts as dead only when it is destructible.
bool HasNoHitPointsLeft(CLayerPart* part)
{
  auto* destructable = dynamic_cast<CEntityDestructable*>(part);
  return destructable != nullptr && destructable->GetHitPoints() <= 0.0f;
}

// Not the negation of HasNoHitPointsLeft: a part that is not destructible gets false from both.
bool HasHitPointsLeft(CLayerPart* part)
{
  auto* destructable = dynamic_cast<CEntityDestructable*>(part);
  return destructable != nullptr && destructable->GetHitPoints() > 0.0f;
}

void RemoveControllerItem(CLayerPart* part)
{
  CInventory* inventory = part->GetInventory();
  if (inventory == nullptr) {
    return;
  }
  // The item name is first turned into a definition index, then into a slot of this inventory. An
  // unknown definition or an absent item leaves the inventory as it is, and one call removes one
  // item.
  const int definition = GetInventoryDefinitionList()->Find(CPsycheControlAI::kControllerItemName);
  if (definition < 0) {
    return;
  }
  const int index = inventory->FindIndexByDefinition(definition);
  if (index >= 0) {
    inventory->RemoveAt(index);
  }
}
} // namespace

IMPLEMENT_PERSISTENT(CPsycheControlAI, 1.0f, CPlayerAI)

void CPsycheControlAI::DeclareProperties(CPropertyBuilder<CPsycheControlAI>& p)
{
  p.Object("Debug/Old Control AI", &CPsycheControlAI::m_oldControlAI, CAIBase::GetStaticClassInfo());
  p.WeakRef("Debug/Attached To", &CPsycheControlAI::m_attachedTo, CLayerPart::GetStaticClassInfo());
  p.WeakRef("Debug/Who Controlling", &CPsycheControlAI::m_whoControlling, CLayerPart::GetStaticClassInfo());
  p.Flags("Debug/Old Flags", &CPsycheControlAI::m_oldFlags, &GetCategoryList());
}

CPsycheControlAI::~CPsycheControlAI()
{
  m_oldControlAI.Reset();
  // The categories must go back before the references are cleared, since the part is reached
  // through m_attachedTo. After Release that reference is empty, so nothing is restored twice.
  if (CLayerPart* part = m_attachedTo.Get()) {
    if (m_oldFlags != 0) {
      RestoreCategories(part);
    }
  }
  m_attachedTo.Clear();
  m_whoControlling.Clear();
}

void CPsycheControlAI::Attach(CLayerPart* controlled, CLayerPart* controller)
{
  m_attachedTo.Set(controlled);
  if (controlled != nullptr) {
    // The old AI leaves the part before this one joins, so the two do not control it side by side.
    // A part without such an AI can still be attached to; Release then has nothing to put back.
    if (CAIBase* old = controlled->FindAI(CSkeletonBaseAI::GetStaticClassInfo(), false)) {
      controlled->RemoveAI(old);
      m_oldControlAI.Reset(old);
    }
    controlled->AddAI(this);
    if (CLiveState* state = LiveGameState(controlled)) {
      state->HideVisionConeOf(controlled);
    }
  }
  m_whoControlling.Set(controller);
}

void CPsycheControlAI::Update(CLayerPart* owner, float step)
{
  // Release can mark this AI while it is still on the part; from then on no queued order may run.
  if (IsMarkedForDeletion()) {
    return;
  }
  CPlayerAI::Update(owner, step);
}

float CPsycheControlAI::FilterDamage(CLayerPart* owner, float amount, int damageType)
{
  // With a controller of 100 maximum hit points the cap is 50: a hit of 80 costs the controller 50
  // and one of 30 costs it 30. The owner's amount is returned unchanged, 80 or 30.
  if (auto* controller = dynamic_cast<CEntityDestructable*>(m_whoControlling.Get())) {
    controller->TakeDamage(std::min(amount, 0.5f * controller->GetMaxHitPoints()), damageType, owner);
  }
  return amount;
}

void CPsycheControlAI::OnOwnerDamagedPart(CLayerPart* owner, CLayerPart* damaged)
{
  if (owner == nullptr || damaged == nullptr) {
    return;
  }
  const std::uint32_t enemy = EnemyMask(owner);
  const std::uint32_t own = owner->GetFlags() & enemy;
  // The enemy bits must match exactly. With mask 0110 and an owner of 0010, damaging a 0010 part
  // turns the owner, but damaging a 0110 part does not. Once turned, the owner has no enemy bits
  // left, so later hits stop here and cannot overwrite m_oldFlags.
  if (own == 0 || (damaged->GetFlags() & enemy) != own) {
    return;
  }
  m_oldFlags = own;
  owner->ClearFlags(enemy);
  const std::uint32_t player = PlayerAndTeamMemberMask(owner);
  if (player != 0) {
    owner->SetFlags(player);
  }
}

void CPsycheControlAI::Notify(CPersistentObject* sender, const char* text)
{
  // A deleted part is only dropped from its reference, without a Release, and the notice still
  // goes on to the base.
  if (text != nullptr && sender != nullptr && SameText(text, "Delete")) {
    if (sender == m_whoControlling.GetObject()) {
      m_whoControlling.DropOnNotice(sender, text);
    } else if (sender == m_attachedTo.GetObject()) {
      m_attachedTo.DropOnNotice(sender, text);
    }
  } else if (text != nullptr && sender != nullptr && SameText(text, "Died")) {
    if (sender == m_attachedTo.GetObject()) {
      CLayerPart* controlled = m_attachedTo.Get();
      // The old AI is told of the death here, whatever kind of part it runs on; TellOldAI
      // recognises death only by a destructible's hit points.
      if (CAIBase* old = m_oldControlAI.Get()) {
        CSetStateMessage dead(kStateDead);
        old->HandleMessage(controlled, dead);
      }
      Release(controlled, false);
      return;
    }
    if (sender == m_whoControlling.GetObject()) {
      Release(m_attachedTo.Get(), false);
      return;
    }
  }
  // The base forgets the instigator and trigger part too, which may be
  // either of the two parts: its references must not outlive them.
  CAIBase::Notify(sender, text);
}

// The first case that applies wins: death, then a stun, then the search for the controller. The
// old AI must already be back on the part.
void CPsycheControlAI::TellOldAI(CLayerPart* part, CAIBase* oldAI, bool tellOldAIOfController)
{
  if (HasNoHitPointsLeft(part)) {
    CSetStateMessage dead(kStateDead);
    oldAI->HandleMessage(part, dead);
    return;
  }
  if (auto* stunOrder = dynamic_cast<CStunAI*>(GetOrder(0))) {
    // The stun under way goes on as the faction AI's own Stun state.
    if (auto* faction = dynamic_cast<CVraskAI*>(oldAI)) {
      // TakeOrder gives up ownership before the faction AI receives the order; left in the queue,
      // the stun would have two owners. For any other old AI the order stays in this queue and
      // only the state is forced.
      TakeOrder(0);
      faction->ReplaceStateAI(kStateStun, stunOrder, false);
    }
    CForceStateMessage stun(kStateStun);
    oldAI->HandleMessage(part, stun);
    auto* entity = dynamic_cast<CEntityBase*>(part);
    CModel* model = entity != nullptr ? entity->GetModel() : nullptr;
    const int dead = model != nullptr ? model->FindSequence("Dead") : -1;
    // The sequence is set only if the model has one; a found index also proves that entity is not
    // null.
    if (dead >= 0) {
      entity->SetSequenceIndex(dead);
    }
    return;
  }
  CLayerPart* controller = m_whoControlling.Get();
  if (controller != nullptr && tellOldAIOfController) {
    CInvestigateMessage investigate(controller);
    oldAI->HandleMessage(part, investigate);
  }
}

void CPsycheControlAI::Release(CLayerPart* part, bool tellOldAIOfController)
{
  // The item passes no part when the controlled one is no character: the
  // part attached to is the one whose control ends.
  if (part == nullptr) {
    part = m_attachedTo.Get();
  }
  // Without any part the old AI has nowhere to go back to; it stays held and
  // goes with this AI.
  if (part != nullptr && m_oldControlAI.Get() != nullptr) {
    // The holder gives up ownership before the part gets the AI, so the destructor cannot delete
    // an AI that is running again. A second Release finds the holder empty and skips this block.
    auto* old = static_cast<CAIBase*>(m_oldControlAI.Release());
    part->AddAI(old);
    TellOldAI(part, old, tellOldAIOfController);
  }
  if (CLayerPart* controlled = m_attachedTo.Get()) {
    RemoveControllerItem(controlled);
    // Runs while m_whoControlling is still set, because the selection passes to that part.
    HandSelectionBack(controlled);
    const CGameContext* game = controlled->GetGameContext();
    const std::uint32_t selectable = game != nullptr ? game->GetSelectableCategoryMask() : 0u;
    if (selectable != 0) {
      controlled->ClearFlags(selectable);
    }
    CLayerPart* controller = m_whoControlling.Get();
    if (controller != nullptr && HasHitPointsLeft(controlled)) {
      CInvestigateMessage investigate(controller);
      controlled->HandleMessage(investigate);
    }
  }
  if (m_oldFlags != 0 && part != nullptr) {
    RestoreCategories(part);
  }
  m_whoControlling.Clear();
  m_attachedTo.Clear();
  // An AI already marked is not reported as done again. Without a part to report to, it marks
  // itself.
  if (!IsMarkedForDeletion()) {
    if (part != nullptr) {
      part->MarkAIDone(this);
    } else {
      MarkForDeletion();
    }
  }
}

void CPsycheControlAI::HandSelectionBack(CLayerPart* controlled)
{
  CLiveState* state = LiveGameState(controlled);
  const int player = state != nullptr ? state->FindSelectionGroup(controlled) : -1;
  if (player == -1) {
    return;
  }
  // The player who commanded the controlled part commands the controller again.
  state->SelectMemberAndSend(controlled, false, false, player);
  if (CLayerPart* controller = m_whoControlling.Get()) {
    // The game is not null here: the live state was obtained through it.
    controlled->GetGameContext()->SelectTeamMember(controller, false, false, false, false, player);
  }
}

void CPsycheControlAI::RestoreCategories(CLayerPart* part)
{
  // Clears the bits gained by turning before the saved ones are set; were a bit in both masks, the
  // other order would lose it. Zeroing m_oldFlags makes the restore happen once.
  const std::uint32_t turned = PlayerAndTeamMemberMask(part);
  if (turned != 0) {
    part->ClearFlags(turned);
  }
  part->SetFlags(m_oldFlags);
  m_oldFlags = 0;
}
