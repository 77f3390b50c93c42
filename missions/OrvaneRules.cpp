/*
 * Extends the inherited rule properties with the game's own and gives the rest of the program
 * typed access to them. The live state reads the result when a new game starts.
 */
#include "missions/OrvaneRules.h"

#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "missions/MissionDescriptionTable.h"
#include "scripting/LenientEnumProperty.h"
#include "world/LayerGame.h"

IMPLEMENT_PERSISTENT(COrvaneRules, 1.0f, CRules)

namespace
{
CNamedList* MissionList()
{
  return &GetMissionDescriptionTable();
}
} // namespace

void COrvaneRules::DeclareProperties(CPropertyBuilder<COrvaneRules>& p)
{
  for (const char* inherited : {"First Map Name", "First Map Spawn Point", "Default Player Model"}) {
    p.Find(inherited)->SetFlags(0);
  }
  // No name reads as entry 0, so rules read before the missions are listed still read.
  p.AddDescriptor(
      new CLenientEnumProperty("First Map", CFieldAccess::Of(&COrvaneRules::m_firstMap), &MissionList, nullptr, 0));
  p.Embedded("Banter/Banter", &COrvaneRules::m_banter);
  p.Object("First Hit Action", &COrvaneRules::m_firstHitAction, CAction::GetStaticClassInfo());
}

CAction* COrvaneRules::GetFirstHitAction() const
{
  return m_firstHitAction.Get();
}

COrvaneRules* GetGameOrvaneRules()
{
  CLayerGame* game = GetLayerGame();
  // The cast also turns rules of another class, or no rules at all, into null, so a caller needs
  // one test for all these cases.
  return game != nullptr ? dynamic_cast<COrvaneRules*>(game->GetRules()) : nullptr;
}
