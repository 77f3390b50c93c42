/*
 * Boils a layer's visible, active player and enemy parts down to three-byte points and keeps the
 * result for reuse. BuildLayer does the work through Fill and sets the layer's bit in m_validMask;
 * Tick drops the bits when the period runs out, while the buffers stay for the next build.
 * SendLayer only reads, so BuildLayer has to run before it within the same period. One global
 * cache serves the whole process and is emptied on an engine state reset.
 */
#include "world/MinimapCache.h"

#include "core/EngineState.h"
#include "core/ObjectPointerList.h"
#include "core/TempList.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/PlasmaTileMap.h"
#include "net/MinimapPointsMessage.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr std::uint32_t kVisibleAndActive = LayerPartVisible | LayerPartActive;

CMinimapCache g_minimapCache;

const bool kMinimapCacheResetAdded = AddEngineStateReset([] { g_minimapCache.Clear(); });

std::uint8_t KindOf(std::uint32_t flags, std::uint32_t playerMask, std::uint32_t enemyMask)
{
  // The player mask is tested first, so a part in both categories counts as a player.
  if ((flags & playerMask) != 0) {
    return CMinimapCache::PointPlayer;
  }
  return (flags & enemyMask) != 0 ? CMinimapCache::PointEnemy : CMinimapCache::PointOther;
}

} // namespace

CMinimapCache& GetMinimapCache()
{
  return g_minimapCache;
}

void CMinimapCache::Clear()
{
  m_validMask = 0;
  m_refreshTimer = 0.0f;
  m_entries.clear();
}

void CMinimapCache::Tick(float seconds)
{
  // The timer starts at zero, so the first step after Clear, say 0.1 s, takes it to -0.1, drops
  // all bits and starts a full 1.5 s period.
  m_refreshTimer -= seconds;
  if (m_refreshTimer < 0.0f) {
    m_refreshTimer = kValidityPeriod;
    m_validMask = 0;
  }
}

bool CMinimapCache::IsLayerValid(int layerIndex) const
{
  return layerIndex >= 0 && (m_validMask & BitOf(layerIndex)) != 0;
}

const CMinimapCache::SEntry* CMinimapCache::FindEntry(int layerIndex) const
{
  if (layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= m_entries.size()) {
    return nullptr;
  }
  return &m_entries[static_cast<std::size_t>(layerIndex)];
}

const std::uint8_t* CMinimapCache::GetPoints(int layerIndex) const
{
  // Validity is not checked here: after the period runs out, the last built points are still
  // returned. The pointer holds until Clear or until Fill needs a larger buffer.
  const SEntry* entry = FindEntry(layerIndex);
  return entry != nullptr ? entry->bytes.get() : nullptr;
}

std::size_t CMinimapCache::GetLength(int layerIndex) const
{
  const SEntry* entry = FindEntry(layerIndex);
  return entry != nullptr ? entry->length : 0;
}

std::uint8_t CMinimapCache::ScaleToByte(float coordinate, std::uint32_t pixelSize)
{
  // With 1025 pixels, coordinate 512 gives 512 x 256 / 1024 = 128, and the last column, 1024,
  // gives 256, which is held to 255 below. The bound comes before the cast because converting an
  // out-of-range double to a byte is undefined.
  const double scaled = std::trunc(static_cast<double>(coordinate) * 256.0 / (static_cast<double>(pixelSize) - 1.0));
  // Not a number (a damaged position) lands on the edge too.
  if (!(scaled > 0.0)) {
    return 0;
  }
  return static_cast<std::uint8_t>(std::min(scaled, 255.0));
}

void CMinimapCache::BuildLayer(int layerIndex)
{
  CLayerGame* game = GetLayerGame();
  if (IsLayerValid(layerIndex) || game == nullptr) {
    return;
  }
  CLayer* layer = game->GetLayerHolder().GetAt(layerIndex);
  if (layer == nullptr) {
    return;
  }
  if (m_entries.size() <= static_cast<std::size_t>(layerIndex)) {
    m_entries.resize(static_cast<std::size_t>(layerIndex) + 1);
  }
  Fill(m_entries[static_cast<std::size_t>(layerIndex)], *layer);
  // Set even when Fill found nothing, so an empty layer is not queried again until the bits are
  // dropped.
  m_validMask |= BitOf(layerIndex);
}

void CMinimapCache::Fill(SEntry& entry, CLayer& layer)
{
  // Cleared first, so that each early return below leaves an empty entry instead of the previous
  // points.
  entry.length = 0;
  CLayerGame& game = *GetLayerGame();
  const std::uint32_t playerMask = game.GetPlayerCategoryMask();
  const std::uint32_t enemyMask = game.GetEnemyCategoryMask();
  CPlasmaTileMap* terrain = layer.GetTerrain();
  // Without the categories every part would pass the any-of filter; a
  // terrain one pixel across has no spread to place points in.
  if ((playerMask | enemyMask) == 0 || terrain == nullptr || terrain->GetPixelWidth() < 2 ||
      terrain->GetPixelHeight() < 2) {
    return;
  }
  CTempList parts;
  BorrowTempList(parts);
  layer.QueryParts(*parts, nullptr, ShapeKindShape, kVisibleAndActive, game.GetDeadBodiesCategoryMask(),
                   playerMask | enemyMask);
  // The division keeps whole points only, so the bytes never exceed what one message holds; parts
  // past that count are left out.
  const std::size_t count = std::min<std::size_t>(parts->GetCount(), CMinimapPointsMessage::kMaxBytes / 3);
  if (count == 0) {
    return;
  }
  // The buffer only grows. Old bytes need no copying, since the loop rewrites all that the new
  // length covers.
  if (entry.capacity < count * 3) {
    entry.bytes = std::make_unique<std::uint8_t[]>(count * 3);
    entry.capacity = count * 3;
  }
  for (std::size_t i = 0; i < count; ++i) {
    auto* part = parts->GetPartAs<CLayerPart>(static_cast<std::uint32_t>(i));
    SFloatPair centre{0.0f, 0.0f};
    part->GetCenter(centre);
    std::uint8_t* point = entry.bytes.get() + i * 3;
    point[0] = ScaleToByte(centre.x, terrain->GetPixelWidth());
    point[1] = ScaleToByte(centre.y, terrain->GetPixelHeight());
    point[2] = KindOf(part->GetFlags(), playerMask, enemyMask);
  }
  entry.length = count * 3;
}

void CMinimapCache::SendLayer(int player, int layerIndex)
{
  const SEntry* entry = FindEntry(layerIndex);
  if (!IsLayerValid(layerIndex) || entry == nullptr || entry->length == 0) {
    return;
  }
  CMinimapPointsMessage& message = CMinimapPointsMessage::GetInstance();
  if (player == 0) {
    message.CopyLocal(entry->bytes.get(), entry->length);
    return;
  }
  CLayerGame* game = GetLayerGame();
  CPlayerViewRecord* record = game != nullptr ? game->GetPlayerViewTable()->GetAt(player) : nullptr;
  if (record != nullptr) {
    message.Write(record->hostToPlayer, entry->bytes.get(), entry->length);
  }
}
