#pragma once
// CMiniMapPointOfInterestAI: keeps its part's position in the game's list of
// points of interest of the part's layer (the game's minimap markers). The
// part is updated wherever it is, so the marker follows it across the map.

#include "core/ScalarProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CGameContext;

class CMiniMapPointOfInterestAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CMiniMapPointOfInterestAI)
public:
  // "Layer Index" before the owner's layer is known.
  static constexpr std::uint32_t kNoLayer = 0xFFFFFFFF;

  // Takes the point out of the list of the layer it was reported on.
  ~CMiniMapPointOfInterestAI() override;

  // Makes the owner an update monitor of its layer with an empty area and
  // notes the layer's index.
  bool Begin(CLayerPart* owner) override;
  // When the owner's centre moved since the last report, the game's point
  // moves with it.
  void Update(CLayerPart* owner, float step) override;

  std::uint32_t GetLayerIndex() const { return m_layerIndex; }
  const SFloatPair& GetLastReportedPosition() const { return m_lastReported; }

private:
  static std::uint32_t IndexOfOwnersLayer(const CGameContext& game, CLayerPart* owner);

  std::uint32_t m_layerIndex = kNoLayer;
  // The game the point was reported to, where the destructor takes it out.
  CGameContext* m_context = nullptr;
  // Far off every map, so the first update always reports.
  SFloatPair m_lastReported{9999999.0f, 9999999.0f};
};
