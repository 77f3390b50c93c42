/*
 * The failed ending changes no score: it only passes mode false to the base's end screen, and
 * files an older literal text through the base.
 */
#include "missions/actions/DisplayMissionFailedScreenAction.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"

IMPLEMENT_PERSISTENT(CDisplayMissionFailedScreenAction, 1.0f, CMissionOverActionBase)

void CDisplayMissionFailedScreenAction::DeclareProperties(CPropertyBuilder<CDisplayMissionFailedScreenAction>&) {}

bool CDisplayMissionFailedScreenAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*,
                                                CLayerPart* instigator)
{
  ShowEndScreen(layer, triggerPart != nullptr ? triggerPart : instigator, false);
  return true;
}

void CDisplayMissionFailedScreenAction::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  // Only this key is taken here. Any other goes to the base class, so its own handling of unknown
  // keys still applies.
  if (EqualsNoCase(key, "Failed Message")) {
    FileLegacyText(value);
    return;
  }
  CMissionOverActionBase::ReadUnknownKey(key, value, file);
}
