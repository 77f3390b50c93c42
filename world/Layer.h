#pragma once
// CLayer: one loaded map. A first version: what the layer parts and the
// sorting grid call on the layer that holds them (the grid, the terrain,
// filing a part, offering messages by area, sounds at a part). The drawing
// frame, the embedded record, loading, the view and the per-step update come
// with the layer work.

#include "core/ScalarProperties.h"
#include "graphics/Rect.h"

#include <cstdint>

class CAIMessage;
class CLayerPart;
class CLayerSaveData;
class CPlasmaTileMap;
class CSortList2D;
class CSoundSample;

class CLayer
{
public:
  CLayer() = default;
  CLayer(const CLayer&) = delete;
  CLayer& operator=(const CLayer&) = delete;
  virtual ~CLayer() = default;

  // The sorting grid that owns the layer's parts (none until one is set).
  CSortList2D* GetGrid() const { return m_grid; }
  // Points the layer at the grid and the grid back at the layer.
  void SetGrid(CSortList2D* grid);
  CPlasmaTileMap* GetTerrain() const { return m_terrain; }
  void SetTerrain(CPlasmaTileMap* terrain) { m_terrain = terrain; }

  // Files a part in the layer's grid, which owns it from then on (map reading
  // hands every "Level Part" here). False without a grid or cells: the part
  // is then still the caller's.
  bool AddPart(CLayerPart* part);
  // Offers the message to every part the grid returns for the rectangle, the
  // shape kind and the flag filter; true when any part handled it.
  bool SendMessageInRect(CAIMessage& message, const CRect& rect, int kind, std::uint32_t required,
                         std::uint32_t excluded, std::uint32_t anyOf);
  // Offers the message to the parts within the radius of the centre, the y
  // difference scaled by yScale; true when any part handled it.
  bool SendMessageAlongSweep(CAIMessage& message, const SFloatPair& centre, float radius, float yScale,
                             std::uint32_t required, std::uint32_t excluded, std::uint32_t anyOf);
  // Plays the sample at the part's centre. The first version plays nothing.
  void PlaySoundAtPart(CSoundSample* sample, CLayerPart* part);
  // The first other part of the grid (shape kind 3, the flag filter) whose
  // shape meets the part's shape moved so that its centre lands on the
  // point; none when none does or the part has no shape
  // (LayerSaveDataCollision.cpp).
  CLayerPart* FindPartCollidingAt(CLayerPart* part, const SFloatPair& point, std::uint32_t required,
                                  std::uint32_t excluded);
  // The same at the part's own centre.
  CLayerPart* FindPartCollidingHere(CLayerPart* part, std::uint32_t required, std::uint32_t excluded);

  // The layer's persistent record (its line tests); none until one is set.
  CLayerSaveData* GetSaveData() const { return m_saveData; }
  void SetSaveData(CLayerSaveData* saveData) { m_saveData = saveData; }

  // Takes a part out of the grid; it is the caller's again.
  void RemovePart(CLayerPart* part);

private:
  CSortList2D* m_grid = nullptr;
  CPlasmaTileMap* m_terrain = nullptr;
  CLayerSaveData* m_saveData = nullptr;
};
