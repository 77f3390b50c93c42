#pragma once
// CLayerPart: the base of every object placed on a map. A first version: its
// registration (object holders name it as the class their object derives
// from) and what the graphics code asks of a part: flags, the layer it lies
// on, its position, height, facing and draw-sorting offset.

#include "core/PersistentObject.h"

#include <cstdint>

class CLayer;

// Flag-word bits of layer parts.
enum ELayerPartFlags : std::uint32_t {
  LayerPartStationary = 0x200000,
  LayerPartFlag400000 = 0x400000,
};

class CLayerPart : public CPersistentObject
{
  DECLARE_PERSISTENT(CLayerPart)
public:
  // Facing in radians.
  virtual float GetFacing() const { return 0.0f; }
  // Position and height above the ground, rounded to whole pixels.
  virtual int GetXInt() const { return 0; }
  virtual int GetYInt() const { return 0; }
  virtual int GetHeightInt() const { return 0; }
  // Offset added to y when parts are sorted for drawing.
  virtual int GetSortingY() const { return 0; }
  virtual void SetCreatedBy(CLayerPart* creator) { m_createdBy = creator; }

  CLayerPart* GetCreatedBy() const { return m_createdBy; }
  // The layer the part lies on (null while it lies on none).
  CLayer* GetLayer() const { return m_layer; }
  void SetLayer(CLayer* layer) { m_layer = layer; }
  std::uint32_t GetFlags() const { return m_flags; }
  void SetFlags(std::uint32_t flags) { m_flags = flags; }
  std::uint32_t GetVisitStamp() const { return m_visitStamp; }
  void SetVisitStamp(std::uint32_t stamp) { m_visitStamp = stamp; }

protected:
  std::uint32_t m_flags = 0;
  std::uint32_t m_visitStamp = 0;
  CLayer* m_layer = nullptr;
  CLayerPart* m_createdBy = nullptr;
};
