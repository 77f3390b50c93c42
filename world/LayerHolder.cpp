/*
 * Keeps layers in numbered slots and saves and restores those slots as text or binary. Empty slots
 * are held as nulls and written out too, so a layer's index survives the removal of others as well
 * as a save and load. Both readers create layers through NewLayer and append them to the slots
 * already there. A layer record that fails to load sets m_readFailed, which stays set until
 * ClearReadFailed.
 */
#include "world/LayerHolder.h"

#include "core/ContentLoadScope.h"
#include "core/ContentLog.h"
#include "core/ErrorReporting.h"
#include "core/LastFileOpened.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "kernel/Layer.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr const char* kActiveLayerKey = "Current Active Layer";
constexpr const char* kLayerKey = "Layer";
} // namespace

IMPLEMENT_PERSISTENT(CLayerHolder, 1.0f, CPersistentObject)

void CLayerHolder::DeclareProperties(CPropertyBuilder<CLayerHolder>&) {}

CLayer* CLayerHolder::GetAt(int index) const
{
  return index >= 0 && index < GetCount() ? m_layers[index] : nullptr;
}

int CLayerHolder::IndexOf(const CLayer* layer) const
{
  // Without this test a null would match the first empty slot.
  if (layer == nullptr) {
    return -1;
  }
  const auto found = std::find(m_layers.begin(), m_layers.end(), layer);
  return found != m_layers.end() ? static_cast<int>(found - m_layers.begin()) : -1;
}

// With slots {A, null, B}, adding C returns 1 and the next new layer gets 3; a null layer returns
// -1 and changes nothing.
int CLayerHolder::Add(CLayer* layer)
{
  const int held = IndexOf(layer);
  if (held >= 0 || layer == nullptr) {
    return held;
  }
  if (m_context != nullptr) {
    layer->SetGameContext(m_context);
  }
  const auto empty = std::find(m_layers.begin(), m_layers.end(), nullptr);
  if (empty != m_layers.end()) {
    *empty = layer;
    return static_cast<int>(empty - m_layers.begin());
  }
  m_layers.push_back(layer);
  return GetCount() - 1;
}

void CLayerHolder::Remove(CLayer* layer)
{
  const int index = IndexOf(layer);
  if (index >= 0) {
    // The slot is nulled, not erased, because erasing would shift the index of each later layer.
    m_layers[index] = nullptr;
  }
}

void CLayerHolder::DeleteAll()
{
  while (!m_layers.empty()) {
    CLayer* layer = m_layers.back();
    // The slot goes before the layer, so code run by the destructor cannot find the dying layer in
    // the holder.
    m_layers.pop_back();
    delete layer;
  }
}

CLayer* CLayerHolder::NewLayer() const
{
  CLayerGame* game = GetLayerGame();
  CLayer* layer = game != nullptr ? new CLayer(game->GetViewFrame()) : new CLayer();
  layer->SetGameContext(m_context);
  return layer;
}

void CLayerHolder::WriteExtraText(CTextObjectFile& file)
{
  file.WriteLine((std::string(kActiveLayerKey) + "=" + std::to_string(m_activeLayerIndex)).c_str());
  for (CLayer* layer : m_layers) {
    file.WriteText(kLayerKey);
    file.WriteText("=");
    if (layer != nullptr) {
      layer->WriteText(file);
    } else {
      // An empty slot becomes "Layer=" with nothing after it, which ReadUnknownKey turns back into
      // a null.
      file.WriteLine("");
    }
  }
}

void CLayerHolder::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (CompareTrimmed(key, kActiveLayerKey) == 0) {
    m_activeLayerIndex = static_cast<std::int32_t>(std::strtol(value, nullptr, 10));
    return;
  }
  if (CompareTrimmed(key, kLayerKey) != 0) {
    CPersistentObject::ReadUnknownKey(key, value, file);
    return;
  }
  if (IsBlank(value)) {
    m_layers.push_back(nullptr);
    return;
  }
  if (CompareTrimmed(value, CLayerSaveData::GetStaticClassInfo()->GetClassName()) != 0) {
    char text[1024];
    std::snprintf(text, sizeof text,
                  "Tried to use a %s for a Layer when a CLayerSaveData is expected. Last file opened = \"%s\"",
                  QuoteContent(value).c_str(), GetLastFileOpened());
    if (!CContentLoadScope::Absorb("Invalid class type", text)) {
      FatalError("Invalid class type", text);
    }
    // The foreign object's block is passed over so that its lines are not read as keys of the
    // holder.
    SkipObjectBlock(file);
    m_readFailed = true;
    return;
  }
  CLayer* layer = NewLayer();
  if (!layer->LoadFromText(file)) {
    m_readFailed = true;
  }
  // The layer is kept even when its load failed, so later layers keep their indices and DeleteAll
  // frees it.
  m_layers.push_back(layer);
}

void CLayerHolder::WriteExtraBinary(CTextObjectFile& file)
{
  file.WriteInt32(m_activeLayerIndex);
  file.WriteInt32(GetCount());
  for (CLayer* layer : m_layers) {
    file.PutByte(layer != nullptr ? 1 : 0);
    if (layer != nullptr) {
      layer->WriteBinary(file);
    }
  }
}

bool CLayerHolder::ReadExtraBinary(CTextObjectFile& file)
{
  std::int32_t active = -1;
  std::int32_t count = 0;
  if (!file.ReadInt32(active) || !file.ReadInt32(count)) {
    return false;
  }
  m_activeLayerIndex = active;
  // Every slot takes at least its presence byte: a count beyond the bytes
  // left is damage, not a reason to allocate.
  const std::int64_t left = static_cast<std::int64_t>(file.GetSize()) - file.Tell();
  // With 5 bytes left a count of 5 passes, since five empty slots need just that, while 6 is
  // refused.
  if (count < 0 || count > left) {
    return false;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    std::int8_t present = 0;
    if (!file.ReadInt8(present)) {
      return false;
    }
    if (present == 0) {
      m_layers.push_back(nullptr);
      continue;
    }
    CLayer* layer = NewLayer();
    // Stored before it loads, so DeleteAll can still free it when the read fails.
    m_layers.push_back(layer);
    if (!layer->LoadFromBinary(file)) {
      m_readFailed = true;
      return false;
    }
  }
  return true;
}
