#pragma once
// CLayerHolder: the loaded map layers of the layer game. A layer's index is
// its slot; a slot may be empty. Its text and binary forms are the layer
// block of a saved game: the active layer's index, then one layer record per
// slot.

#include "core/PersistentObject.h"

#include <cstdint>
#include <vector>

class CGameContext;
class CLayer;

class CLayerHolder : public CPersistentObject
{
  DECLARE_PERSISTENT(CLayerHolder)
public:
  CLayerHolder() = default;
  // The holder does not delete its layers: the layer game does, in order.
  ~CLayerHolder() override = default;

  int GetCount() const { return static_cast<int>(m_layers.size()); }
  // Null for an empty slot or an index out of range.
  CLayer* GetAt(int index) const;
  // -1 when absent.
  int IndexOf(const CLayer* layer) const;
  // The context every layer of the holder runs in (the owning game's).
  void SetGameContext(CGameContext* context) { m_context = context; }
  // Nothing when held; else the first empty slot, else a new one. Its index.
  // A holder of a game gives the layer that game's context.
  int Add(CLayer* layer);
  // Empties the slot of the layer (the layer stays the caller's).
  void Remove(CLayer* layer);
  // Deletes every layer, the last first, and forgets the slots.
  void DeleteAll();

  // The active layer index written with the layers and the one last read.
  void SetActiveLayerIndex(std::int32_t index) { m_activeLayerIndex = index; }
  std::int32_t GetActiveLayerIndex() const { return m_activeLayerIndex; }
  // Whether a layer record of the last read was damaged.
  bool HasReadFailed() const { return m_readFailed; }
  void ClearReadFailed() { m_readFailed = false; }

  void WriteExtraText(CTextObjectFile& file) override;
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  void WriteExtraBinary(CTextObjectFile& file) override;
  bool ReadExtraBinary(CTextObjectFile& file) override;

private:
  CLayer* NewLayer() const;

  std::vector<CLayer*> m_layers;
  std::int32_t m_activeLayerIndex = -1;
  bool m_readFailed = false;
  CGameContext* m_context = nullptr;
};
