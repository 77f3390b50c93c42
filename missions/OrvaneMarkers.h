#pragma once
// COrvaneMarkers: the markers under selected members and at ordered points,
// as a role of the live state: the four marker models, the pool of marker
// entities (saved with the live state, which holds it as its property), the
// two item definitions the inventory bar highlights, and the markers of a
// part following it from layer to layer. The selections and the orders
// (COrvaneSelections, COrvaneOrders) take and give back their markers here.

#include "core/ScalarProperties.h"

#include <vector>

class CInventoryItemDefinition;
class CLayer;
class CLayerPart;
class COrvaneSaveData;
class CTemporaryEntityManager;

class COrvaneMarkers
{
public:
  COrvaneMarkers(COrvaneSaveData& state, CTemporaryEntityManager& pool) : m_state(state), m_pool(pool) {}
  COrvaneMarkers(const COrvaneMarkers&) = delete;
  COrvaneMarkers& operator=(const COrvaneMarkers&) = delete;

  // The marker models by name from the model table: "Interface/Selection",
  // "Interface/Selection Weapon", "Interface/Ground Position" and
  // "Interface/Bad Position Marker"; a missing one ends the program.
  void LoadInterfaceSequences();
  int GetSelectionModel() const { return m_selectionModel; }
  int GetSelectionWeaponModel() const { return m_selectionWeaponModel; }
  int GetGroundPositionModel() const { return m_groundPositionModel; }
  int GetBadPositionModel() const { return m_badPositionModel; }
  // A marker of the model at the point for the part, shown to player p; the
  // pool entry, or none for no model.
  int Acquire(int model, const SFloatPair& point, CLayerPart* part, const char* sequence, bool share, int player);
  // Gives the pool entry back; nothing for none.
  void Release(int handle);
  CTemporaryEntityManager& GetTemporaryEntityManager() { return m_pool; }
  // The part's selection markers (whichever player selected it) and its
  // ground marker leave their layer, or join the given one: the part leaves
  // or enters a layer.
  void RemoveMarkersFromLayer(CLayerPart* part, CLayer* layer);
  void AddMarkersToLayer(CLayerPart* part, CLayer* layer);

  // The item kind whose holders get a weapon-selection marker (the first),
  // else the kind of the current item that does (the second); -1 none.
  void SetHighlightItem(int definition);
  void SetHighlightItemClass(int definition);
  // The two item definitions the inventory bar highlights (none at start);
  // they decide which selected members show a weapon-selection marker.
  const CInventoryItemDefinition* GetHighlightDefinition(int which) const;
  void SetHighlightDefinition(int which, const CInventoryItemDefinition* definition);
  // Whether the part shows a weapon-selection marker: it holds the first
  // highlighted item, or its current item is of the second.
  bool WantsWeaponMarker(CLayerPart* part) const;

private:
  // The markers of the part's selection entries and move entry.
  std::vector<int> MarkersOf(const CLayerPart* part) const;

  COrvaneSaveData& m_state;
  CTemporaryEntityManager& m_pool;
  const CInventoryItemDefinition* m_highlightDefinitions[2] = {nullptr, nullptr};
  int m_selectionModel = 0;
  int m_selectionWeaponModel = 0;
  int m_groundPositionModel = 0;
  int m_badPositionModel = 0;
};
