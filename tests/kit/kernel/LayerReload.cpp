/*
 * Turns a layer's record into a text or binary string and reads it back along two paths: LoadLayer
 * fills the record directly and runs AfterLoad itself, while LoadLayerAsFile goes through the
 * layer's own loaders.
 */
#include "kit/kernel/LayerReload.h"

#include "core/FileHandle.h"
#include "core/TextObjectFile.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kit/core/ObjectTestHelpers.h"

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
  bool read = true;
  if (form == ELayerForm::Text) {
    ObjectFromText(&layer.GetRecord(), saved, true);
  } else {
    read = ObjectFromBinary(&layer.GetRecord(), saved, true);
  }
  // No result is taken from ObjectFromText, so a failed text read shows only in the record's read
  // error. AfterLoad is skipped on failure.
  if (!read || layer.GetRecord().GetReadError() != nullptr) {
    return false;
  }
  layer.AfterLoad();
  return true;
}

bool LoadLayerAsFile(CLayer& layer, const std::string& saved, ELayerForm form)
{
  CTextObjectFile file;
  file.AttachStream(MemoryStreamOf(saved), kOpenRead, false);
  const bool read = form == ELayerForm::Text ? layer.LoadFromText(file) : layer.LoadFromBinary(file);
  file.FinishReferences();
  return read;
}
} // namespace Kit
