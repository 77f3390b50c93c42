/*
 * Turns a layer's record into text or binary and reads it back, finishing a good load with the
 * layer's own after-load step.
 */
#include "kit/LayerReload.h"

#include "core/ObjectTestHelpers.h"
#include "world/Layer.h"
#include "world/LayerSaveData.h"

namespace Kit
{
const char* NameOf(ELayerForm form)
{
  return form == ELayerForm::Text ? "text" : "binary";
}

std::string SaveLayer(CLayer& layer, ELayerForm form)
{
  return form == ELayerForm::Text ? ObjectToText(&layer.GetRecord(), true) : ObjectToBinary(&layer.GetRecord(), true);
}

bool LoadLayer(CLayer& layer, const std::string& saved, ELayerForm form)
{
  // Stays true for text, whose failures show only through the record's read error.
  bool read = true;
  if (form == ELayerForm::Text) {
    ObjectFromText(&layer.GetRecord(), saved, true);
  } else {
    read = ObjectFromBinary(&layer.GetRecord(), saved, true);
  }
  if (!read || layer.GetRecord().GetReadError() != nullptr) {
    return false;
  }
  // Skipped when the read failed.
  layer.AfterLoad();
  return true;
}
} // namespace Kit
