#pragma once
// A headless layer (1024 x 768 pixels unless given) whose parts are real
// world parts: free-range polygons, an 8 x 8 square centred where asked, so
// that they have a centre, bounds and a place in the layer's sorting grid.

#include "kernel/Layer.h"
#include "kernel/map/FreeRangePoly.h"

#include <cstdint>

class CKitLayer : public CLayer
{
public:
  explicit CKitLayer(int width = 1024, int height = 768);

  // A new part filed in this layer (which owns it from then on): Active,
  // Visible and Collideable by default, named unless the name is null.
  CFreeRangePoly* AddPart(const char* name, float x, float y,
                          std::uint32_t flags = LayerPartActive | LayerPartVisible | LayerPartCollideable);
  // The same part, not filed in any layer: the caller owns it.
  static CFreeRangePoly* MakePart(const char* name, float x, float y,
                                  std::uint32_t flags = LayerPartActive | LayerPartVisible | LayerPartCollideable);
};
