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
class CFrameInterface;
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

  // The layer's persistent record (its line tests); none until one is set.
  CLayerSaveData* GetSaveData() const { return m_saveData; }
  void SetSaveData(CLayerSaveData* saveData) { m_saveData = saveData; }

  // What the terrain's tile builder asks of the layer: its static items drawn
  // into a tile frame, front to back, map point (tilePixelX, tilePixelY) on
  // the frame's pixel (0, 0), clipped to the tile. The first version draws
  // nothing; the layer drawing hands both to its record's tile-item drawing.
  // The static items of the ground-level list:
  virtual void DrawTileGroundStatics(CFrameInterface& /*tileFrame*/, int /*tilePixelX*/, int /*tilePixelY*/) {}
  // Those of the depth-sorted list, then, when asked, the ground-level list's:
  virtual void DrawTileStatics(CFrameInterface& /*tileFrame*/, int /*tilePixelX*/, int /*tilePixelY*/,
                               bool /*withGroundList*/)
  {
  }

private:
  CSortList2D* m_grid = nullptr;
  CPlasmaTileMap* m_terrain = nullptr;
  CLayerSaveData* m_saveData = nullptr;
};
