/*
 * Runs one child action for each part found in an area around a centre part, between a start and a
 * done action. Execute resolves the centre and the ignored part, gets a rectangle from the derived
 * class through GetQueryArea, fetches candidates from the layer's grid, and keeps those that pass
 * the ignore, name and IsInside tests. The rectangle must cover the derived class's inside shape,
 * since a part the grid leaves out is never tested.
 */
#include "scripting/actions/logic/DoOnAllInsideAction.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "core/TempList.h"
#include "graphics/Polygon2D.h"
#include "graphics/Rect.h"
#include "kernel/CategoryList.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/TargetNames.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CDoOnAllInsideAction, 1.0f, COrvaneAction)

void CDoOnAllInsideAction::DeclareProperties(CPropertyBuilder<CDoOnAllInsideAction>& p)
{
  using C = CDoOnAllInsideAction;
  TargetNameProperty(p, "Target Entity", &C::m_centreName, "$Instigator").AlternateName("Touching Polygon");
  p.Object("Start Action", &C::m_startAction, CAction::GetStaticClassInfo());
  p.Object("Touching Action", &C::m_touchingAction, CAction::GetStaticClassInfo());
  p.Object("Done Action", &C::m_doneAction, CAction::GetStaticClassInfo());
  TargetNameProperty(p, "Who To Ignore", &C::m_ignoreName, "");
  p.CharString("Who To Affect/Name Filter", &C::m_nameFilter);
  // The game's categories always hold "Player" (its preload insists); a
  // program without them affects every category by default.
  p.Flags("Who To Affect/Who To Affect", &C::m_whoToAffect, &GetCategoryList(), "Player").DefaultMayBeMissing();
}

void CDoOnAllInsideAction::SetActions(CAction* start, CAction* touching, CAction* done)
{
  m_startAction.Reset(start);
  m_touchingAction.Reset(touching);
  m_doneAction.Reset(done);
}

bool CDoOnAllInsideAction::MatchesNameFilter(const CLayerPart* part, const char* filter)
{
  // An empty filter lets even a null part through; with a filter set, a null part or a part
  // without a name fails.
  if (filter == nullptr || filter[0] == '\0') {
    return true;
  }
  const char* name = part != nullptr ? part->GetName() : nullptr;
  return name != nullptr && EqualsNoCase(name, filter);
}

void CDoOnAllInsideAction::RunChild(CAction* child, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                    CLayerPart* instigator)
{
  if (child != nullptr) {
    RunForObject(child, layer, triggerPart, triggerAI, instigator, this);
  }
}

bool CDoOnAllInsideAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                   CLayerPart* instigator)
{
  // Both names are resolved before the start action runs, so what that action does to the layer
  // cannot change which parts they pick.
  CLayerPart* centre =
      FindSingleTarget(layer, m_centreName.Get(), triggerPart, instigator, triggerAI, this, true, nullptr);
  CLayerPart* ignored = nullptr;
  if (m_ignoreName.Get() != nullptr && m_ignoreName.Get()[0] != '\0') {
    ignored = FindSingleTarget(layer, m_ignoreName.Get(), triggerPart, instigator, triggerAI, this, true, nullptr);
  }
  if (centre == nullptr) {
    return false;
  }
  RunChild(m_startAction.Get(), layer, triggerPart, triggerAI, instigator);
  // Without a touching action or a layer the search is skipped, yet the start and done actions
  // still run.
  if (CAction* touching = m_touchingAction.Get(); touching != nullptr && layer != nullptr) {
    CRect area;
    const int kind = GetQueryArea(area, centre);
    // The grid takes only boxes that overlap the area, while the inside
    // tests also take a part that just meets the area's edge: one pixel
    // more on each side lets the inside test decide those.
    area = CRect(area.left - 1, area.top - 1, area.right + 1, area.bottom + 1);
    CTempList parts;
    BorrowTempList(parts);
    layer->QueryParts(*parts, &area, kind, LayerPartActive, 0, m_whoToAffect);
    for (std::uint32_t i = 0; i < parts->GetCount(); ++i) {
      auto* part = parts->GetPartAs<CLayerPart>(i);
      if (part != ignored && MatchesNameFilter(part, m_nameFilter.Get()) && IsInside(part, centre)) {
        // The found part goes in as the instigator, while the trigger part and AI stay those of
        // the caller; the child's answer is not used.
        RunForObject(touching, layer, triggerPart, triggerAI, part, this);
      }
    }
  }
  RunChild(m_doneAction.Get(), layer, triggerPart, triggerAI, instigator);
  // True even when no part was found or every child failed.
  return true;
}

bool PolygonMeetsPartAtPosition(const CLayerPart* polygonPart, const CLayerPart* part)
{
  const CPolygon2D* polygon = polygonPart != nullptr ? polygonPart->GetShape() : nullptr;
  const CPolygon2D* shape = part != nullptr ? part->GetShape() : nullptr;
  if (polygon == nullptr || shape == nullptr) {
    return false;
  }
  SFloatPair origin;
  polygonPart->GetShapeOrigin(origin);
  SFloatPair position;
  part->GetPosition(position);
  // The first point places the polygon and the second the other shape, so origin and position must
  // not be exchanged.
  return polygon->IntersectsAt(*shape, origin, position);
}
