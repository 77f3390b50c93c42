/*
 * Runs a child action with another loaded map as its layer while handing on the trigger part and
 * instigator unchanged, so the child can meet parts that stand on a different map.
 */
#include "scripting/actions/view/OtherMapAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/GameContext.h"

IMPLEMENT_PERSISTENT(COtherMapAction, 1.0f, COrvaneAction)

void COtherMapAction::DeclareProperties(CPropertyBuilder<COtherMapAction>& p)
{
  p.Object("Action", &COtherMapAction::m_action, CAction::GetStaticClassInfo());
  p.CharString("Other Map Name", &COtherMapAction::m_otherMapName, nullptr);
}

// True whenever the other map was found: the child's own answer is not
// passed on.
bool COtherMapAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart* instigator)
{
  const char* mapName = m_otherMapName.Get();
  if (!m_action || mapName == nullptr || mapName[0] == '\0') {
    return false;
  }
  CGameContext* game = FindGameContext(layer, triggerPart != nullptr ? triggerPart : instigator);
  CLayer* otherMap = game != nullptr ? game->FindLayerByFileName(mapName) : nullptr;
  if (otherMap == nullptr) {
    return false;
  }
  // The trigger AI is not handed on: the child gets null in its place and must do without it.
  RunForObject(m_action.Get(), otherMap, triggerPart, nullptr, instigator, this);
  return true;
}
