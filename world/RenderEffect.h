#pragma once
// CRenderEffect: the abstract base of the effects an entity draws with it
// (registered "CRenderEffect", version 1.0, no properties). A first version of
// the interface, and the hand-over of an effect just read from the network;
// the draw lists it files into come with the entity drawing.

#include "core/PersistentObject.h"
#include "graphics/Rect.h"

class CLayerPart;
class CNetPacket;
class CSortedPartList;

struct SDrawOffset {
  int x = 0;
  int y = 0;
  int height = 0;
};

class CRenderEffect : public CPersistentObject
{
  DECLARE_PERSISTENT(CRenderEffect)
public:
  virtual void WriteNetState(CNetPacket& packet, bool withType) = 0;
  virtual bool ReadNetState(CNetPacket& packet) = 0;
  virtual void Attach(CLayerPart* entity) = 0;
  virtual void Detach(CLayerPart* entity) = 0;
  virtual void Draw(CLayerPart* entity, CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip,
                    bool exact, const SDrawOffset& offset) = 0;
};

// Keeps the effect just read from a network message (owned) until the
// entity's state reader takes it; a kept effect not taken is deleted.
void SetReceivedRenderEffect(CRenderEffect* effect);
// Hands the kept effect over (null when none).
CRenderEffect* TakeReceivedRenderEffect();
