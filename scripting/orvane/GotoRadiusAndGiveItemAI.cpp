/*
 * Completes a pick-up once the inherited walk ends. Update hands the walking to the base class,
 * and Finish settles the result in a fixed order: required item, test action, the give itself,
 * then either the fail action or the sound, the succeed action and the death of the trigger part.
 * The inherited m_failedPath decides whether that sequence runs at all, and "AI Done" closes every
 * route.
 */
#include "scripting/orvane/GotoRadiusAndGiveItemAI.h"

#include "core/PropertyBuilder.h"
#include "items/Inventory.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CGotoRadiusAndGiveItemAI, 1.0f, CGotoRadiusAI)

void CGotoRadiusAndGiveItemAI::DeclareProperties(CPropertyBuilder<CGotoRadiusAndGiveItemAI>& p)
{
  using C = CGotoRadiusAndGiveItemAI;
  // The task that runs the pick-up waits for "AI Done": no done action.
  p.Retire("Done action");
  p.Embedded("Item/Item to Give", &C::m_itemToGive);
  p.Byte("Item/Must Have Item", &C::m_mustHaveItem, 0);
  p.Embedded("Item/Sound to Play", &C::m_soundToPlay);
  p.Object("Test Pickup Action", &C::m_testPickupAction, CAction::GetStaticClassInfo());
  p.Object("Succeed Pickup Action", &C::m_succeedPickupAction, CAction::GetStaticClassInfo());
  p.Object("Fail Pickup Action", &C::m_failPickupAction, CAction::GetStaticClassInfo());
}

void CGotoRadiusAndGiveItemAI::SetTestPickupAction(CAction* action)
{
  m_testPickupAction.Reset(action);
}

void CGotoRadiusAndGiveItemAI::SetSucceedPickupAction(CAction* action)
{
  m_succeedPickupAction.Reset(action);
}

void CGotoRadiusAndGiveItemAI::SetFailPickupAction(CAction* action)
{
  m_failPickupAction.Reset(action);
}

int CGotoRadiusAndGiveItemAI::GetRequiredItem() const
{
  // Reads the index out of the embedded give action, so once Finish has stored a discovered form
  // there, that form is the answer.
  return m_mustHaveItem != 0 ? m_itemToGive.GetInventoryItemDefinition() : 0;
}

bool CGotoRadiusAndGiveItemAI::Begin(CLayerPart* owner)
{
  // The inherited field may still hold an action although its property is retired, so it is
  // cleared before the walk starts.
  m_doneAction.Reset();
  return CGoToAI::Begin(owner);
}

void CGotoRadiusAndGiveItemAI::Update(CLayerPart* owner, float step)
{
  if (owner == nullptr) {
    return;
  }
  if (GetTrigger() == nullptr) {
    // The part to pick up from has gone.
    m_failedPath = 1;
    Finish(owner);
    return;
  }
  CGotoRadiusAI::Update(owner, step);
}

bool CGotoRadiusAndGiveItemAI::RunPickupAction(CLayerPart* owner, CAction* action)
{
  // The owner is the instigator, which makes it the receiver of the give. It also stands in as the
  // trigger part when the real one has gone.
  return CAction::RunForObject(action, owner->GetLayer(), GetTriggerOr(owner), this, owner, this);
}

void CGotoRadiusAndGiveItemAI::Finish(CLayerPart* owner)
{
  CLayerPart* trigger = GetTrigger();
  if (trigger == nullptr) {
    m_failedPath = 1;
  }
  // A failed walk skips the whole block, "Fail Pickup Action" included: that action answers a
  // refused or failed give, not an unreachable part.
  if (m_failedPath == 0) {
    const int definition = CGiveInventoryItemDefinitionAction::GetDiscoveredForm(
        owner->GetGameContext(), m_itemToGive.GetInventoryItemDefinition());
    // Stored back so that the give action starts from the same form the inventory check below
    // looks for.
    m_itemToGive.SetInventoryItemDefinition(definition);
    const CInventory* inventory = owner->GetInventory();
    // An owner without an inventory is not refused here; the give further down decides for it.
    bool refused = m_mustHaveItem != 0 && inventory != nullptr && inventory->FindIndexByDefinition(definition) == -1;
    // The test runs only when the required item did not already refuse, so its side effects are
    // confined to pick-ups that can still succeed.
    if (!refused && m_testPickupAction.Get() != nullptr) {
      refused = !RunPickupAction(owner, m_testPickupAction.Get());
    }
    // A give that hands over nothing (a definition of the engine's kind, an
    // owner that holds no items) fails the pick-up too: the part keeps its
    // item instead of dying with it.
    const bool pickedUp = !refused && RunPickupAction(owner, &m_itemToGive);
    if (!pickedUp) {
      if (m_failPickupAction.Get() != nullptr) {
        RunPickupAction(owner, m_failPickupAction.Get());
      }
    } else {
      RunPickupAction(owner, &m_soundToPlay);
      if (m_succeedPickupAction.Get() != nullptr) {
        RunPickupAction(owner, m_succeedPickupAction.Get());
      }
      // The owner is spared when it set off the task itself. The part dies last, so the sound and
      // the succeed action can still use it as their trigger.
      if (trigger != nullptr && trigger != owner) {
        trigger->Die();
      }
    }
  }
  SendAIDone(owner);
}
