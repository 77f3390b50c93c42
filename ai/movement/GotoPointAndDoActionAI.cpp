/*
 * Walks the owner to its targeting point and runs an action there, on top of the radius walk,
 * which judges arrival by m_radius. Begin picks the reach, EnsureTarget starts the walk while
 * m_targetSet is still 0, StartTurn aims at the point, and Finish runs the action ahead of the
 * inherited ending.
 */
#include "ai/movement/GotoPointAndDoActionAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"

namespace
{
// The reach with an empty hand.
constexpr float kEmptyHandRadius = 10.0f;
} // namespace

IMPLEMENT_PERSISTENT(CGotoPointAndDoActionAI, 1.0f, CGotoRadiusAI)

void CGotoPointAndDoActionAI::DeclareProperties(CPropertyBuilder<CGotoPointAndDoActionAI>& p)
{
  using C = CGotoPointAndDoActionAI;
  p.Object("Destination Action", &C::m_destinationAction, CAction::GetStaticClassInfo());
  p.Byte("Target Set", &C::m_targetSet, 0);
  // The goal is the targeting point and the reach comes from the item: these
  // settings are not the data's to make.
  for (const char* name : {"Destination", "Offset", "Set Facing Angle", "Radius", "Y to X Ratio"}) {
    if (CProperty* property = p.Find(name)) {
      property->SetFlags(0);
    }
  }
}

void CGotoPointAndDoActionAI::SetDestinationAction(CAction* action)
{
  m_destinationAction.Reset(action);
}

CAction* CGotoPointAndDoActionAI::GetDestinationAction() const
{
  return m_destinationAction.Get();
}

void CGotoPointAndDoActionAI::PointHook(CLayerPart*, int) {}

bool CGotoPointAndDoActionAI::Begin(CLayerPart* owner)
{
  // Set before the base Begin, replacing any loaded values. The strike radius takes over from the
  // 10 pixels only when the owner is a character whose current inventory index holds an item with
  // a definition.
  m_radius = kEmptyHandRadius;
  m_setFacingAngle = 1;
  if (auto* character = dynamic_cast<CEntityCharacter*>(owner)) {
    const CInventory& inventory = character->GetInventoryObject();
    const CInventoryItem* item = inventory.GetItem(inventory.GetCurrentIndex());
    const CInventoryItemDefinition* definition = item != nullptr ? item->GetDefinition() : nullptr;
    if (definition != nullptr) {
      m_radius = definition->GetStrikeDamageRadius();
    }
  }
  return CGoToAI::Begin(owner);
}

void CGotoPointAndDoActionAI::StartMove(CLayerPart* owner)
{
  m_failedPath = 0;
  if (const SFloatPair* point = owner->GetTargetingPoint()) {
    MoveTo(owner, *point);
  }
  // Set even when there is no targeting point, so EnsureTarget does not ask for the walk again on
  // each update.
  m_targetSet = 1;
}

void CGotoPointAndDoActionAI::EnsureTarget(CLayerPart* owner)
{
  if (m_targetSet == 0) {
    StartMove(owner);
  }
}

void CGotoPointAndDoActionAI::StartTurn(CLayerPart* owner)
{
  // Calls CGoToAI directly, past the radius version, which would face the current target instead
  // of the point. The angle is set afterwards so that it is the one that stands.
  CGoToAI::StartTurn(owner);
  const SFloatPair* point = owner->GetTargetingPoint();
  if (m_setFacingAngle != 0 && point != nullptr) {
    m_turn.SetAngleToTurnTo(WrapIntoTurn(owner->GetBearingTo(*point, nullptr, 1.0f)));
  }
}

void CGotoPointAndDoActionAI::Finish(CLayerPart* owner)
{
  // A failed walk skips the action; the inherited Finish runs either way.
  if (m_failedPath == 0 && m_destinationAction.Get() != nullptr) {
    CAction::RunForObject(m_destinationAction.Get(), owner->GetLayer(), GetTriggerOr(owner), this, owner, this);
  }
  CGotoRadiusAI::Finish(owner);
}
