/*
 * Finds skins by a set of numbers plus a full copy of the bytes they were made from.
 * CWarpSkinInputs holds bare pointers, so the memory must stay valid until Find or Add has
 * returned. Each lend takes the next value of a clock, and a full cache reuses the entry with the
 * lowest one.
 */
#include "kernel/effects/WarpSkinCache.h"

#include <algorithm>
#include <cstring>

void CWarpSkinInputs::Add(const void* at, std::size_t size)
{
  if (m_count < kMaxPieces) {
    m_pieces[static_cast<std::size_t>(m_count++)] = SPiece{at, size};
    m_total += size;
  }
}

bool CWarpSkinInputs::Equal(const std::vector<std::uint8_t>& bytes) const
{
  // With equal totals, no comparison below can run past the end of the vector.
  if (bytes.size() != m_total) {
    return false;
  }
  std::size_t offset = 0;
  for (int i = 0; i < m_count; ++i) {
    const SPiece& piece = m_pieces[static_cast<std::size_t>(i)];
    if (std::memcmp(bytes.data() + offset, piece.at, piece.size) != 0) {
      return false;
    }
    offset += piece.size;
  }
  return true;
}

void CWarpSkinInputs::CopyTo(std::vector<std::uint8_t>& bytes) const
{
  bytes.resize(m_total);
  std::size_t offset = 0;
  for (int i = 0; i < m_count; ++i) {
    const SPiece& piece = m_pieces[static_cast<std::size_t>(i)];
    std::memcpy(bytes.data() + offset, piece.at, piece.size);
    offset += piece.size;
  }
}

CWarpSkinCache::SSkin* CWarpSkinCache::Find(const SNumbers& numbers, const CWarpSkinInputs& inputs)
{
  for (const std::unique_ptr<SSkin>& skin : m_skins) {
    if (skin->numbers == numbers && inputs.Equal(skin->inputs)) {
      Lent(*skin);
      return skin.get();
    }
  }
  return nullptr;
}

CWarpSkinCache::SSkin& CWarpSkinCache::Add(const SNumbers& numbers, const CWarpSkinInputs& inputs, std::uint32_t size)
{
  SSkin* skin = nullptr;
  if (m_skins.size() < kCapacity) {
    m_skins.push_back(std::make_unique<SSkin>());
    skin = m_skins.back().get();
  } else {
    const auto oldest = std::min_element(m_skins.begin(), m_skins.end(),
                                         [](const auto& a, const auto& b) { return a->lastLend < b->lastLend; });
    skin = oldest->get();
    // The old runs were derived from blocks about to be overwritten. Restarting the count lets the
    // new skin earn its own on its second lend.
    skin->drawingRuns.reset();
    skin->lends = 0;
  }
  skin->numbers = numbers;
  inputs.CopyTo(skin->inputs);
  skin->blocks.resize(size);
  Lent(*skin);
  return *skin;
}

void CWarpSkinCache::Clear()
{
  m_skins.clear();
}

void CWarpSkinCache::Lent(SSkin& skin)
{
  ++skin.lends;
  skin.lastLend = ++m_clock;
}
