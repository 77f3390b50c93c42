/*
 * Reads out a model's description to the player who has the instigator selected. The part
 * described is chosen first, then its model and text, and a gap at any of these steps answers
 * false before anything is sent. Once there is a text the answer is true, even without a game to
 * send it through.
 */
#include "scripting/dialog/OmnivexModelDescriptionAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "graphics/Model.h"
#include "kernel/AIBase.h"
#include "kernel/EntityBase.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPartAI.h"
#include "scripting/dialog/OmnivexDialogAction.h"
#include "scripting/dialog/TextMacros.h"

#include <string>

IMPLEMENT_PERSISTENT(COmnivexModelDescriptionAction, 1.0f, CAction)

void COmnivexModelDescriptionAction::DeclareProperties(CPropertyBuilder<COmnivexModelDescriptionAction>&) {}

bool COmnivexModelDescriptionAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                             CLayerPart* instigator)
{
  if (triggerAI == nullptr || dynamic_cast<CEntityCharacter*>(instigator) == nullptr) {
    return false;
  }
  const int player = FindScannerPlayer(instigator);
  const auto* ai = dynamic_cast<const CAIBase*>(triggerAI);
  // The part the AI watches goes before the trigger part. A null result needs no check of its own,
  // since the cast below turns it into a null entity and then a null model.
  CLayerPart* described = ai != nullptr && ai->GetTrigger() != nullptr ? ai->GetTrigger() : triggerPart;
  const auto* entity = dynamic_cast<const CEntityBase*>(described);
  const CModel* model = entity != nullptr ? entity->GetModel() : nullptr;
  if (model == nullptr) {
    return false;
  }
  const char* text = model->GetDescriptionText();
  if (text == nullptr || text[0] == '\0') {
    return false;
  }
  CGameContext* game = FindGameContext(layer, instigator);
  std::string expanded;
  ExpandTextMacros(text, expanded, triggerPart, instigator, game);
  if (game != nullptr) {
    game->SendOmnivexTextToPlayer(expanded.c_str(), player);
  }
  return true;
}
