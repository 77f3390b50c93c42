#pragma once
// CInventoryHUDRenderer: what an item definition's "Display/HUD Renderer"
// holds. The engine defines no concrete kind: the drawing operation gets the
// item and whatever values its caller passes, unchanged.

#include "core/PersistentObject.h"

class CFrameInterface;
class CInventoryItem;

// The values a HUD renderer's caller passes through to it.
struct SHudRenderValues {
  int first = 0;
  int second = 0;
  int third = 0;
  int fourth = 0;
};

class CInventoryHUDRenderer : public CPersistentObject
{
  DECLARE_PERSISTENT(CInventoryHUDRenderer)
public:
  // Draws the item; the base draws nothing and answers 0.
  virtual int Render(CFrameInterface* target, const CInventoryItem* item, const SHudRenderValues& values);
};
