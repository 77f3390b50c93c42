/*
 * Moves parts to a spawn point on their own map or hands them to SwitchMapTo for another one.
 * Execute gives the "Who To Switch" name to ApplyToTargets, and ApplyToTarget moves a single
 * target through SwitchMap. SwitchMap first settles "$return" and the came-from record, then picks
 * the way by whether the map name is empty.
 */
#include "scripting/actions/view/SwitchMapActionBase.h"

#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityMovable.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/TargetNameProperty.h"

#include <cstring>
#include <string>

IMPLEMENT_PERSISTENT_ABSTRACT(CSwitchMapActionBase, 2.0f, CAction)

void CSwitchMapActionBase::DeclareProperties(CPropertyBuilder<CSwitchMapActionBase>& p)
{
  p.CharString("New Map Name", &CSwitchMapActionBase::m_newMapName, nullptr);
  TargetNameProperty(p, "New Location", &CSwitchMapActionBase::m_newLocation, nullptr).AlternateName("Spawn Point");
  TargetNameProperty(p, "Who To Switch", &CSwitchMapActionBase::m_whoToSwitch, "$Instigator");
}

bool CSwitchMapActionBase::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                   CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_whoToSwitch.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSwitchMapActionBase::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  return target != nullptr && SwitchMap(target, m_newMapName.Get(), m_newLocation.Get());
}

// Looks at whole pieces between separators, so "maps/../x" is refused for its second piece while
// "a..b" passes as one four-character piece. Null and empty names answer false, as they mean the
// same map. The closing null character also ends a piece, which catches "maps/..".
bool CSwitchMapActionBase::IsUnsafeMapName(const char* name)
{
  if (name == nullptr) {
    return false;
  }
  if (name[0] == '/' || name[0] == '\\' || (name[0] != '\0' && name[1] == ':')) {
    return true;
  }
  // Every piece between separators; ".." anywhere climbs out of the folder.
  const char* piece = name;
  for (const char* c = name;; ++c) {
    if (*c == '/' || *c == '\\' || *c == '\0') {
      if (c - piece == 2 && piece[0] == '.' && piece[1] == '.') {
        return true;
      }
      if (*c == '\0') {
        return false;
      }
      piece = c + 1;
    }
  }
}

bool CSwitchMapActionBase::SwitchMap(CLayerPart* part, const char* mapName, const char* location)
{
  if (part == nullptr) {
    return false;
  }
  std::string map = mapName != nullptr ? mapName : "";
  std::string place = location != nullptr ? location : "";
  if (auto* animated = dynamic_cast<CEntityAnimated*>(part)) {
    animated->SetUpdatesSinceRelocate(0);
  }
  if (auto* movable = dynamic_cast<CEntityMovable*>(part)) {
    CLayer* layer = part->GetLayer();
    const char* current = layer != nullptr && layer->GetPartialFileName() != nullptr ? layer->GetPartialFileName() : "";
    // Only a movable entity can resolve "$return". If it came from "a" and stands on "b", map
    // becomes "a", place "$0,0" and m_returnPoint its old centre there; if it came from the
    // current map, the name is emptied and it moves within the map.
    if (CompareNoCase(place.c_str(), "$return") == 0) {
      const char* cameFrom = movable->GetCameFromMap() != nullptr ? movable->GetCameFromMap() : "";
      map = std::strcmp(cameFrom, current) == 0 ? "" : cameFrom;
      place = "$0,0";
      movable->GetCameFromPosition(m_returnPoint);
    }
    SFloatPair centre;
    part->GetCenter(centre);
    // Must follow the "$return" step, which still needs the old record. Writing the present map
    // and centre now lets a second "$return" lead back here.
    movable->SetCameFrom(current, centre);
  }
  CGameContext* game = part->GetGameContext();
  if (map.empty()) {
    if (dynamic_cast<CEntityAnimated*>(part) == nullptr) {
      SendDebugMessage("Relocate can only be used to move animated entities");
      return false;
    }
    if (game != nullptr) {
      game->PlaceAtSpawnPointOnPartLayer(part, place.c_str(), &m_returnPoint);
    }
    return true;
  }
  // The name is tested before the game looks for the file, so a refused name never reaches the
  // file lookup; both cases print the same message.
  if (!IsUnsafeMapName(map.c_str()) && game != nullptr && game->MapFileExists(map.c_str())) {
    SwitchMapTo(map.c_str(), place.c_str(), part);
    return true;
  }
  if (game != nullptr) {
    game->PrintMessage("File Not found");
    game->PrintMessage(map.c_str());
  }
  return false;
}
