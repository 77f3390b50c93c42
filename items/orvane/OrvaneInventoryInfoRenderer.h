#pragma once
// COrvaneInventoryInfoRenderer: what the info bar shows for an item kind, held
// by the kind's definition ("Info Renderer"). A first version: the base that
// hears of each use; the drawing and the scanner text come with the info-bar
// renderers.

#include "core/PersistentObject.h"

class CLayerPart;

class COrvaneInventoryInfoRenderer : public CPersistentObject
{
  DECLARE_PERSISTENT(COrvaneInventoryInfoRenderer)
public:
  // An item of the kind was used by the owner.
  virtual void OnItemUsed(CLayerPart* owner);
};
