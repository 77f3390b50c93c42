#pragma once
// CLayerPart: the base of every object placed on a map. A first version: its
// registration, the flag word, the cell range the sorting grid keeps in it and
// the operations the grid and the graphics code call; the children, AIs,
// listeners, passes and geometry come with the rest of the layer part.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"
#include "core/StampedPart.h"
#include "graphics/Rect.h"

#include <cstdint>

class CLayer;

// Bits of the flag word. The low 16 bits are categories (bit i is entry i of
// the category list); the state bits lie above them.
enum ELayerPartFlags : std::uint32_t {
  LayerPartCategoryMask = 0x0000FFFF,
  LayerPartMarkedForDeletion = 0x00010000,
  LayerPartVisible = 0x00020000,
  LayerPartCollideable = 0x00040000,
  LayerPartTriesToCollide = 0x00080000,
  LayerPartHasHitPoints = 0x00100000,
  LayerPartStationary = 0x00200000,
  LayerPartPlacementOutOfDate = 0x00400000,
  LayerPartActive = 0x00800000,
  LayerPartNeverPicked = 0x01000000,
  LayerPartTemporarilyExcluded = 0x02000000,
  LayerPartConstructed = 0x04000000,
  LayerPartOccludesSound = 0x08000000,
  LayerPartHalfHeight = 0x10000000,
  LayerPartFullHeight = 0x20000000,
};

// Shape kinds a part answers bounds and hit tests for: 0 to 2 appearance
// variants (0 is the terrain refresh's), the shape polygon, the one-pixel box
// at the shape centre, and the full bounds the sorting grid files by.
enum ELayerPartShapeKind : int {
  ShapeKindAppearance = 0,
  ShapeKindShape = 3,
  ShapeKindCentre = 4,
  ShapeKindFullBounds = 5,
};

// The grid cells that list a part; every value is kNotFiled while no grid
// lists it.
struct SCellRange {
  static constexpr std::int32_t kNotFiled = -99999;
  std::int32_t firstColumn = kNotFiled;
  std::int32_t firstRow = kNotFiled;
  std::int32_t lastColumn = kNotFiled;
  std::int32_t lastRow = kNotFiled;
  constexpr bool operator==(const SCellRange&) const = default;
};

class CLayerPart : public CPersistentObject, public CStampedPart
{
  DECLARE_PERSISTENT(CLayerPart)
public:
  // The bounds of the shape kind (pixels, right and bottom exclusive); false
  // when the part has no such bounds.
  virtual bool GetBounds(CRect& bounds, int kind, int extra);
  virtual void PreUpdate(float step);
  virtual void MidUpdate(float step);
  virtual void Update(float step);
  virtual void GetPosition(SFloatPair& position) const;
  // Facing in radians.
  virtual float GetFacing() const { return 0.0f; }
  // Position and height above the ground, rounded to whole pixels.
  int GetXInt() const override { return 0; }
  int GetYInt() const override { return 0; }
  virtual int GetHeightInt() const { return 0; }
  // Offset added to y when parts are sorted for drawing.
  int GetSortingY() const override { return 0; }
  virtual void SetFlags(std::uint32_t bits);
  virtual void ClearFlags(std::uint32_t bits);
  virtual CLayerPart* GetCreatedBy() const { return m_createdBy; }
  virtual void SetCreatedBy(CLayerPart* creator) { m_createdBy = creator; }
  // Called by the grid after filing the part and before taking it out.
  virtual void OnAddedToLayer();
  virtual void OnRemovedFromLayer();

  // Deletes the attached AIs, last first.
  void DeleteAllAIs();
  // dx^2 + (dy * yFactor)^2 from the centre of the part's root to the point.
  float DistanceSquaredTo(const SFloatPair& point, float yFactor) const;
  const char* GetName() const { return m_name; }
  // The layer the part lies on (null while it lies on none).
  CLayer* GetLayer() const { return m_layer; }
  // Stores the layer in the part and every descendant.
  void SetLayer(CLayer* layer);
  std::uint32_t GetFlags() const { return m_flags; }
  const SCellRange& GetCellRange() const { return m_cellRange; }
  void SetCellRange(const SCellRange& range) { m_cellRange = range; }

protected:
  char* m_name = nullptr;
  std::uint32_t m_flags = 0;
  SCellRange m_cellRange;
  CLayer* m_layer = nullptr;
  CLayerPart* m_createdBy = nullptr;
};
