#pragma once
// CSwitchMapActionBase: the base of the actions that move parts to another
// map or to a spawn point on the same one. It keeps the "$return"
// bookkeeping (a movable entity remembers the map and place it was taken
// from) and relocates on the same map itself; changing the map is the game's
// work (SwitchMapTo). Map names come from content and saved games: only
// plain names under the maps' folder are accepted.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CSwitchMapActionBase : public CAction
{
  DECLARE_PERSISTENT(CSwitchMapActionBase)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

  // --- New virtual operation ---
  // Loads or switches to the map and puts the part there.
  virtual void SwitchMapTo(const char* mapName, const char* location, CLayerPart* part) = 0;

  // Moves the part to the location on the named map (the same map when the
  // name is empty); false when it stays where it is.
  bool SwitchMap(CLayerPart* part, const char* mapName, const char* location);

  // A name that could reach outside the maps' folder: a ".." part, an
  // absolute path or a drive.
  static bool IsUnsafeMapName(const char* name);

  const SFloatPair& GetReturnPoint() const { return m_returnPoint; }

protected:
  const char* GetNewMapName() const { return m_newMapName.Get(); }
  const char* GetNewLocation() const { return m_newLocation.Get(); }
  // The offset from the location that the next moves of this object use.
  void SetReturnPoint(const SFloatPair& offset) { m_returnPoint = offset; }

private:
  COwnedText m_newMapName;
  COwnedText m_newLocation;
  COwnedText m_whoToSwitch;
  // Set by a "$return" run and passed on by the later runs of this object;
  // only in memory.
  SFloatPair m_returnPoint{0.0f, 0.0f};
};
