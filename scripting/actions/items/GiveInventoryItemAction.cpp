/*
 * Resolves one receiver by name and adds the configured item to it, keeping the item itself in the
 * action so that a later run can give it again.
 */
#include "scripting/actions/items/GiveInventoryItemAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "items/InventoryItem.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/TargetNames.h"

IMPLEMENT_PERSISTENT(CGiveInventoryItemAction, 1.0f, CAction)

void CGiveInventoryItemAction::DeclareProperties(CPropertyBuilder<CGiveInventoryItemAction>& p)
{
  p.Object("Inventory Item", &CGiveInventoryItemAction::m_item, CInventoryItem::GetStaticClassInfo());
  TargetNameProperty(p, "Who to give it to", &CGiveInventoryItemAction::m_receiver, "$Instigator")
      .AlternateName("Who to go it to");
}

void CGiveInventoryItemAction::SetItem(CInventoryItem* item)
{
  // Replaces the item held so far; the caller must not delete the new one afterwards.
  m_item.Reset(item);
}

bool CGiveInventoryItemAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                       CLayerPart* instigator)
{
  CLayerPart* receiver = FindSingleTarget(layer, m_receiver.Get(), triggerPart, instigator, triggerAI, this, true,
                                          CEntityCharacter::GetStaticClassInfo());
  // Both a receiver and an item are needed; a name that finds no character fails here, before
  // anything is given.
  if (receiver == nullptr || !m_item) {
    return false;
  }
  m_item.Get()->AddTo(nullptr, receiver);
  // Reports that the item was handed to AddTo, not what the character did with it.
  return true;
}
