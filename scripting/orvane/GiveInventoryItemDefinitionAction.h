#pragma once
// CGiveInventoryItemDefinitionAction: gives its instigator (a character)
// "Count" items of a definition, in the definition's discovered form. Every
// run gives one more; there is no check for an item already held.

#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CGameContext;
class CInventoryItem;
class COrvaneInventoryItemDefinition;

class CGiveInventoryItemDefinitionAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CGiveInventoryItemDefinitionAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  // Loads the definition and lets it finish its own load.
  void AfterLoad() override;

  int GetInventoryItemDefinition() const { return m_definition; }
  void SetInventoryItemDefinition(int index) { m_definition = index; }
  int GetCount() const { return static_cast<int>(m_count); }

  // The discovered form of the definition in the game's live state; the
  // index itself without a game state or when it is not discovered.
  static int GetDiscoveredForm(CGameContext* game, int definition);
  // The table's game definition at the index (entry 0 past the end), loaded
  // now when it was not; none while it loads or for another kind of object.
  static COrvaneInventoryItemDefinition* FindGameDefinition(int definition);
  // A new item of the definition: a copy of its "Default Inventory Item",
  // else the game's plain item with its defaults.
  static CInventoryItem* MakeItemOf(const COrvaneInventoryItemDefinition& definition);
  // The give actions' after-load: the definition's entry is loaded (entry 0,
  // "none", is not) and finishes its own load, so that giving it during play
  // reads no file.
  static void PreloadDefinition(int definition);

private:
  std::int32_t m_definition = 0;
  std::uint32_t m_count = 1;
};
