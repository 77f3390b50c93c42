/*
 * Shows a dialog line as scanter text by expanding its macros and sending the result to one
 * player, or to every player when none can be told.
 */
#include "scripting/dialog/OmnivexDialogAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "kernel/GameContext.h"
#include "kernel/live/LiveState.h"
#include "scripting/dialog/TextMacros.h"

#include <string>

IMPLEMENT_PERSISTENT(COmnivexDialogAction, 1.0f, CDialogActionBase)

void COmnivexDialogAction::DeclareProperties(CPropertyBuilder<COmnivexDialogAction>&) {}

// The null checks run in a chain: no instigator gives no game, no game gives no state, and that
// alone answers -1.
int FindScannerPlayer(CLayerPart* instigator)
{
  CGameContext* game = instigator != nullptr ? instigator->GetGameContext() : nullptr;
  auto* state = game != nullptr ? game->GetSaveData() : nullptr;
  if (state == nullptr || dynamic_cast<CEntityCharacter*>(instigator) == nullptr) {
    return -1;
  }
  return state->FindSelectionGroup(instigator);
}

bool COmnivexDialogAction::ShowText(const char* text, CLayer* layer, CLayerPart* triggerPart, CLayerPart* instigator,
                                    int)
{
  // The game is looked up before expansion because key macros need its controls; without one the
  // text is still expanded but sent nowhere.
  CGameContext* game = FindGameContext(layer, triggerPart != nullptr ? triggerPart : instigator);
  std::string expanded;
  ExpandTextMacros(text, expanded, triggerPart, instigator, game);
  if (game != nullptr) {
    game->SendOmnivexTextToPlayer(expanded.c_str(), FindScannerPlayer(instigator));
  }
  return true;
}
