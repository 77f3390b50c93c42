/*
 * Counts, in every update, the player-category parts whose shapes overlap the owner's shape, and
 * runs the action when that count equals the size of the current team. The team comes from the
 * game's save data, so nothing happens without it. A separate flag ends the watching after the
 * first run when the trigger is once-only.
 */
#include "scripting/triggers/TeamTouchingPolygonTriggerAI.h"

#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "core/TempList.h"
#include "graphics/Rect.h"
#include "kernel/Action.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/live/LiveState.h"
#include "scripting/triggers/TouchingPolygonTriggerAI.h"
#include "scripting/triggers/TriggerAI.h"

IMPLEMENT_PERSISTENT(CTeamTouchingPolygonTriggerAI, 1.0f, CLayerPartAI)

void CTeamTouchingPolygonTriggerAI::DeclareProperties(CPropertyBuilder<CTeamTouchingPolygonTriggerAI>& p)
{
  p.Object("Action", &CTeamTouchingPolygonTriggerAI::m_action, CAction::GetStaticClassInfo());
  p.Byte("Trigger Only Once", &CTeamTouchingPolygonTriggerAI::m_triggerOnlyOnce, 1);
  p.Byte("Debug/Can Still Be Triggered", &CTeamTouchingPolygonTriggerAI::m_canStillBeTriggered, 1, 0);
}

void CTeamTouchingPolygonTriggerAI::SetAction(CAction* action)
{
  m_action.Reset(action);
}

bool CTeamTouchingPolygonTriggerAI::AllowCollision(CLayerPart*, CLayerPart*, CSegment2D*)
{
  return false;
}

void CTeamTouchingPolygonTriggerAI::Update(CLayerPart* owner, float)
{
  if (m_canStillBeTriggered == 0 || !m_action || owner == nullptr || owner->GetLayer() == nullptr) {
    return;
  }
  // Without a live game state there is no team to compare with.
  CGameContext* game = owner->GetGameContext();
  auto* saveData = game != nullptr ? game->GetSaveData() : nullptr;
  if (saveData == nullptr) {
    return;
  }
  CRect bounds;
  // An owner without usable shape bounds searches with a default rectangle. The exact test below
  // refuses an owner without a shape, so the count is then 0.
  if (!owner->GetBounds(bounds, ShapeKindShape, 0)) {
    bounds = CRect();
  }
  CTempList candidates;
  BorrowTempList(candidates);
  owner->GetLayer()->QueryParts(*candidates, &bounds, ShapeKindShape,
                                LayerPartActive | TriggerPlayerCategoryMask(owner), 0, 0);
  std::size_t inside = 0;
  for (std::uint32_t i = 0; i < candidates->GetCount(); ++i) {
    // The rectangle query only gathers candidates; the polygon test decides who stands inside.
    if (PartShapesOverlap(owner, candidates->GetPartAs<CLayerPart>(i))) {
      ++inside;
    }
  }
  // The borrowed list goes back before the action runs and on every path past this point.
  ReturnTempList(candidates);
  // The match must be exact: for a team of three, two or four parts inside do nothing.
  if (inside != saveData->GetCurrentTeam().size()) {
    return;
  }
  CAction::RunForObject(m_action.Get(), owner->GetLayer(), owner, this, owner, this);
  // The action's result is not looked at, so a failed run also uses up a once-only trigger. When
  // it is not once-only, the action runs again in every update while the numbers match.
  if (m_triggerOnlyOnce != 0) {
    m_canStillBeTriggered = 0;
  }
}
