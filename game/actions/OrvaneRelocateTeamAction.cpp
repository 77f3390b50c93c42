/*
 * Moves members of the current team to the action's map and location, choosing them in one of two
 * ways. Execute looks at the polygon name: if one is set, MoveMembersTouching picks by contact,
 * otherwise MoveChosenMembers picks by selection and map. The two options for selection and map
 * have no effect on the polygon path. Both paths end in SwitchMap for each member picked.
 */
#include "game/actions/OrvaneRelocateTeamAction.h"

#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/TargetNames.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/CurrentTeam.h"
#include "scripting/actions/logic/DoOnAllInsideAction.h"

IMPLEMENT_PERSISTENT(COrvaneRelocateTeamAction, 1.0f, COrvaneSwitchMapActionBase)

void COrvaneRelocateTeamAction::DeclareProperties(CPropertyBuilder<COrvaneRelocateTeamAction>& p)
{
  // The members are chosen by the switches below, never by a target name.
  if (CProperty* who = p.Find("Who To Switch")) {
    who->SetFlags(0);
  }
  TargetNameProperty(p, "Touching Poly", &COrvaneRelocateTeamAction::m_touchingPoly, nullptr);
  p.Byte("Make this map active", &COrvaneRelocateTeamAction::m_makeActive, 1);
  p.Byte("Only on this map", &COrvaneRelocateTeamAction::m_onlyOnThisMap, 0);
  p.Byte("Only Relocated Selected Members", &COrvaneRelocateTeamAction::m_onlySelected, 1);
}

bool COrvaneRelocateTeamAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                        CLayerPart* instigator)
{
  const char* polygonName = m_touchingPoly.Get();
  if (polygonName != nullptr && polygonName[0] != '\0') {
    return MoveMembersTouching(layer, triggerPart, triggerAI, instigator);
  }
  // The instigator is preferred as the part from which the team and its live state are found.
  return MoveChosenMembers(layer, instigator != nullptr ? instigator : triggerPart);
}

bool COrvaneRelocateTeamAction::MoveMembersTouching(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                                    CLayerPart* instigator)
{
  // The name must lead to one part, since the contact test takes a single polygon.
  CLayerPart* polygon =
      FindSingleTarget(layer, m_touchingPoly.Get(), triggerPart, instigator, triggerAI, this, false, nullptr);
  if (polygon == nullptr) {
    SendDebugMessage("Couldn't find specified polygon");
    SendDebugMessage(m_touchingPoly.Get());
    return false;
  }
  // From here on the polygon's own layer counts, which need not be the layer the action was run
  // with.
  CLayer* polygonLayer = polygon->GetLayer();
  if (polygonLayer == nullptr) {
    return false;
  }
  bool anyMoved = false;
  for (CLayerPart* member : GetCurrentTeamOf(polygonLayer, polygon)) {
    // The layers are compared first, because positions on two different maps could seem to meet.
    // The result is true if at least one member was moved.
    if (member != nullptr && member->GetLayer() == polygonLayer && IsTouchingPolygon(member, polygon)) {
      SwitchMap(member, GetNewMapName(), GetNewLocation());
      anyMoved = true;
    }
  }
  return anyMoved;
}

// Members on no map (taken out of play) are left alone.
bool COrvaneRelocateTeamAction::MoveChosenMembers(CLayer* layer, CLayerPart* anchor)
{
  const COrvaneSaveData* state = FindLiveState(layer, anchor);
  for (CLayerPart* member : GetCurrentTeamOf(layer, anchor)) {
    if (member == nullptr || member->GetLayer() == nullptr) {
      continue;
    }
    // With the option on, a member counts as unselected when there is no live state, so nobody
    // moves then. With it off, the state is not consulted.
    if (m_onlySelected != 0 && (state == nullptr || !state->GetSelections().IsSelected(member, -1))) {
      continue;
    }
    if (m_onlyOnThisMap != 0 && member->GetLayer() != layer) {
      continue;
    }
    SwitchMap(member, GetNewMapName(), GetNewLocation());
  }
  // Unlike the polygon path, this one reports true even when every member was passed over.
  return true;
}

// Virtual, so a subclass can change what counts as touching while the walk over the team stays the
// same. The call below takes the polygon first, the reverse of this method's order.
bool COrvaneRelocateTeamAction::IsTouchingPolygon(CLayerPart* part, CLayerPart* polygonPart)
{
  return PolygonMeetsPartAtPosition(polygonPart, part);
}
