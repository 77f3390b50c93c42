/*
 * Loads the destination map along with the action and turns each later move into an entry in the
 * game's relocation queue.
 */
#include "game/actions/OrvaneSwitchMapActionBase.h"

#include "core/PropertyBuilder.h"
#include "game/Orvane.h"
#include "kernel/Layer.h"

#include <cmath>

IMPLEMENT_PERSISTENT_ABSTRACT(COrvaneSwitchMapActionBase, 1.0f, CSwitchMapActionBase)

void COrvaneSwitchMapActionBase::DeclareProperties(CPropertyBuilder<COrvaneSwitchMapActionBase>&) {}

void COrvaneSwitchMapActionBase::AfterLoad()
{
  CSwitchMapActionBase::AfterLoad();
  const char* mapName = GetNewMapName();
  COrvane* game = GetOrvane();
  // The tests run left to right, so the map lookup is reached with a non-empty name and a game
  // object.
  if (mapName == nullptr || mapName[0] == '\0' || game == nullptr || IsUnsafeMapName(mapName) ||
      game->FindLayerByFileName(mapName) != nullptr) {
    return;
  }
  // A map that cannot be loaded now is tried again when the move happens.
  if (CLayer* layer = game->LoadLayer(mapName, nullptr)) {
    // The map joins the game before its own after-load runs, so a lookup made during that step can
    // find it.
    game->AddLayer(layer);
    layer->AfterLoad();
  }
}

void COrvaneSwitchMapActionBase::SwitchMapTo(const char* mapName, const char* location, CLayerPart* part)
{
  COrvane* game = GetOrvane();
  if (game == nullptr) {
    return;
  }
  const SFloatPair& offset = GetReturnPoint();
  // The offset is rounded and copied into the entry, so a later change of the return point does
  // not alter it. Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  game->GetRoles().GetRelocations().Queue(
      mapName, location, SIntPair{static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y))},
      part, m_makeActive != 0);
}
