#pragma once
// CCreateLayerPartAction: the base of the actions that create parts while a
// map is played. It decides where a new part goes (one new part at each part
// "New Location" names, or where the part was made), may copy the height
// there, may give it a warp-in behaviour, files it in a layer and starts it;
// each derived action only makes the part.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CRenderEffectBehavior;
class CTextObjectFile;
struct SFloatPair;

class CCreateLayerPartAction : public CAction
{
  DECLARE_PERSISTENT(CCreateLayerPartAction)
public:
  // Old maps carry "Warp In", which no longer means anything.
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;

  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

  // --- New virtual operation ---
  // A new part that belongs to the caller; none when nothing can be made.
  virtual CLayerPart* CreatePart(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                 CLayerPart* instigator) = 0;

  // Makes a part and places it (at the position when one is given), files it
  // in the layer and starts it; false when nothing was made.
  bool CreateAt(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                const SFloatPair* position, float height);

private:
  COwnedText m_newLocation;
  std::uint8_t m_copyHeight = 0;
  float m_randomLocationDelta = 0.0f;
  TObjectPtr<CRenderEffectBehavior> m_warpBehavior;
};
