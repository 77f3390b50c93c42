#pragma once
// CHueChangeEffect: a render effect that leaves everything as it is: it adds
// no items, changes no pixel and has no state. It has no network message, so
// it writes nothing at all into its entity's state (not even a type), and an
// entity does not count it among the effects it sends.

#include "kernel/map/RenderEffect.h"

class CHueChangeEffect : public CRenderEffect
{
  DECLARE_PERSISTENT(CHueChangeEffect)
public:
  // False: nothing was written.
  bool WriteNetState(CNetPacket&, bool) override { return false; }
  bool ReadNetState(CNetPacket&) override { return true; }
  void BeginFrameDraw(CFrameDrawItem&) override {}
  void EndFrameDraw(CFrameDrawItem&) override {}
  void AddDrawItems(CEntityBase&, CSortedPartList*, CSortedPartList*, const CRect&, std::uint32_t,
                    const SDrawOffset&) override
  {
  }
};
