#pragma once
// CDoOnAllInsideAction: runs "Touching Action" once for every active part of
// the chosen categories inside an area around a centre part, framed by a
// "Start Action" and a "Done Action". The area's shape is the derived
// class's: it answers the grid rectangle to search and the exact inside test.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

struct CRect;

class CDoOnAllInsideAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CDoOnAllInsideAction)
public:
  // False without a centre part (nothing runs then); true otherwise.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  // --- New virtual operations ---
  // The grid rectangle around the centre and the shape kind to search it with.
  virtual int GetQueryArea(CRect& area, CLayerPart* centre) = 0;
  virtual bool IsInside(CLayerPart* part, CLayerPart* centre) = 0;
  // True for no filter; else only a part named exactly so (any case).
  virtual bool MatchesNameFilter(const CLayerPart* part, const char* filter);

  void SetActions(CAction* start, CAction* touching, CAction* done);
  void SetCenterName(const char* name) { m_centreName.Set(name); }
  void SetIgnoreName(const char* name) { m_ignoreName.Set(name); }
  void SetNameFilter(const char* filter) { m_nameFilter.Set(filter); }
  void SetAffectedCategories(std::uint32_t categories) { m_whoToAffect = categories; }
  const char* GetCenterName() const { return m_centreName.Get(); }

private:
  void RunChild(CAction* child, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                CLayerPart* instigator);

  COwnedText m_centreName;
  TObjectPtr<CAction> m_startAction;
  TObjectPtr<CAction> m_touchingAction;
  TObjectPtr<CAction> m_doneAction;
  COwnedText m_ignoreName;
  COwnedText m_nameFilter;
  std::uint32_t m_whoToAffect = 0;
};

// Whether the polygon part's shape at its shape origin meets the part's
// shape placed at the part's position; false when either has no shape.
bool PolygonMeetsPartAtPosition(const CLayerPart* polygonPart, const CLayerPart* part);
