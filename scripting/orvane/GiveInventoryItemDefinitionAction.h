#pragma once
// CGiveInventoryItemDefinitionAction: gives its instigator (a character)
// "Count" items of a definition, in the definition's discovered form. Every
// run gives one more; there is no check for an item already held.
//
// A first version: the item is a new COrvaneInventoryItem handed to the
// inventory; the clone of the definition's default item, the clamping of a
// counted item's quantity and the removal of the required items when an
// item is added come with the items subsystem.

#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CGameContext;
class COrvaneInventoryItemDefinition;

class CGiveInventoryItemDefinitionAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CGiveInventoryItemDefinitionAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  // Loads the discovered form's definition and lets it finish its own load.
  void AfterLoad() override;

  int GetInventoryItemDefinition() const { return m_definition; }
  void SetInventoryItemDefinition(int index) { m_definition = index; }
  int GetCount() const { return static_cast<int>(m_count); }

  // The discovered form of the definition in the game's live state; the
  // index itself without a game state or when it is not discovered.
  static int GetDiscoveredForm(CGameContext* game, int definition);
  // The table's game definition at the index (entry 0 past the end); none
  // while it loads or for another kind of object.
  static COrvaneInventoryItemDefinition* FindGameDefinition(int definition);

private:
  std::int32_t m_definition = 0;
  std::uint32_t m_count = 1;
};
