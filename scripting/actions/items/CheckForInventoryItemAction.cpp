/*
 * Compares what the instigator carries with a definition and a count, then runs the matching
 * follow-up action. The return value is that of the count test; what a follow-up answers is
 * dropped. A subclass alters the flow only through ConsumesItems, so checking and taking share one
 * path.
 */
#include "scripting/actions/items/CheckForInventoryItemAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "graphics/Model.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"

IMPLEMENT_PERSISTENT(CCheckForInventoryItemAction, 3.0f, CAction)

void CCheckForInventoryItemAction::DeclareProperties(CPropertyBuilder<CCheckForInventoryItemAction>& p)
{
  using C = CCheckForInventoryItemAction;
  p.AddDescriptor(new CIndexEnumProperty("Inventory Item Definition", CFieldAccess::Of(&C::m_definition), 4,
                                         &GetInventoryDefinitionList, 1, false));
  p.AddDescriptor(new CUnsignedProperty("Count", nullptr, CFieldAccess::Of(&C::m_count), 4, 1, 1, 1, 999999));
  // The alternate name lets files that use the older key still fill this field.
  p.Object("Legacy Succeed Action Do NOT use", &C::m_succeedAction, CAction::GetStaticClassInfo())
      .AlternateName("Succeed Action");
  p.Object("Legacy Fail Action Do NOT use", &C::m_failAction, CAction::GetStaticClassInfo())
      .AlternateName("Fail Action");
}

bool CCheckForInventoryItemAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                           CLayerPart* instigator)
{
  auto* character = dynamic_cast<CEntityCharacter*>(instigator);
  // A missing instigator, or one that is no character, runs neither follow-up, not even the fail
  // action.
  if (character == nullptr) {
    return false;
  }
  const int count = static_cast<int>(m_count);
  // With a count of 3, carrying 2 fails and carrying 3 succeeds.
  if (character->GetInventoryObject().CountQuantity(m_definition) < count) {
    if (m_failAction) {
      Run(m_failAction.Get(), layer, triggerPart, triggerAI, instigator, this, &m_failAction);
    }
    return false;
  }
  // The items go before the succeed action runs, so that action sees the inventory without them.
  if (ConsumesItems()) {
    ConsumeInventoryItems(character, m_definition, count);
  }
  if (m_succeedAction) {
    Run(m_succeedAction.Get(), layer, triggerPart, triggerAI, instigator, this, &m_succeedAction);
  }
  return true;
}
