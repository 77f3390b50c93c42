/*
 * Starts a banter screenplay by chance. Execute makes one random draw against the chance, then
 * asks the rules for a screenplay and makes it the game's active process.
 */
#include "game/flow/DoRandomBanter.h"

#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "game/Orvane.h"
#include "missions/OrvaneRules.h"
#include "scripting/screenplay/ScreenPlay.h"

IMPLEMENT_PERSISTENT(CDoRandomBanter, 1.0f, COrvaneAction)

void CDoRandomBanter::DeclareProperties(CPropertyBuilder<CDoRandomBanter>& p)
{
  p.Float("Percent Chance", &CDoRandomBanter::m_percentChance, 100.0f, 1, 0.0f, 100.0f);
}

bool CDoRandomBanter::Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart*)
{
  // The comparison is strict: with a chance of 25, a draw of 24.9 goes on and 25 stops.
  if (GetSharedRandom().RandomFloat(0.0f, 100.0f) >= m_percentChance) {
    return false;
  }
  COrvane* game = GetOrvane();
  auto* rules = game != nullptr ? dynamic_cast<COrvaneRules*>(game->GetRules()) : nullptr;
  if (rules != nullptr) {
    if (CScreenPlay* screenPlay = rules->GetBanter().PickScreenPlay(game)) {
      game->SetActiveProcess(screenPlay);
    }
  }
  return true;
}
