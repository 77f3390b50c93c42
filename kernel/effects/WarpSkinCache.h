#pragma once
// CWarpSkinCache: the skins a warp effect made lately, kept so that a frame
// skinned again from the same pixels, texture frame and level is lent the
// skin it had instead of being skinned again. The team selection draws every
// beaming member's body and head in each frame through one effect, and a
// frame is drawn once per strip: a dozen or more skins a frame, most of them
// the same as the frame before while the level holds.
//
// A skin is found by the numbers it was made with (size, level, texture
// origin and masks, stream sizes) and then by the very bytes it was made
// from (the frame's streams and row tables, the texture's texels and rows),
// so a frame changed in place, or freed and another made at its address, is
// never lent a stale skin. A skin lent a second time also gets its drawing
// form (DrawingRuns.h), so that its frame draws it below full alpha from the
// spelled-out runs, as it draws its own pixels.

#include "graphics/DrawingRuns.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The bytes a skin is made from, as pieces of the frame's and the texture's
// memory (not copied).
class CWarpSkinInputs
{
public:
  static constexpr int kMaxPieces = 8;

  void Add(const void* at, std::size_t size);
  std::size_t GetTotal() const { return m_total; }
  bool Equal(const std::vector<std::uint8_t>& bytes) const;
  void CopyTo(std::vector<std::uint8_t>& bytes) const;

private:
  struct SPiece {
    const void* at;
    std::size_t size;
  };
  std::array<SPiece, kMaxPieces> m_pieces{};
  int m_count = 0;
  std::size_t m_total = 0;
};

class CWarpSkinCache
{
public:
  // Skins kept per effect; the least recently lent goes first.
  static constexpr std::size_t kCapacity = 64;
  using SNumbers = std::array<std::uint32_t, 16>;

  struct SSkin {
    SNumbers numbers{};
    std::vector<std::uint8_t> inputs;
    // The skinned copies of the streams, each at a multiple of 4 bytes.
    std::vector<std::uint8_t> blocks;
    // Derived from the skinned main stream once the skin is lent again.
    std::unique_ptr<CDrawingRuns> drawingRuns;
    std::uint32_t lends = 0;
    std::uint64_t lastLend = 0;
  };

  CWarpSkinCache() = default;
  // A copied effect starts without skins: they are memory, not state.
  CWarpSkinCache(const CWarpSkinCache&) {}
  CWarpSkinCache& operator=(const CWarpSkinCache&)
  {
    Clear();
    return *this;
  }

  // The kept skin made from these inputs, counted as lent; null for none.
  SSkin* Find(const SNumbers& numbers, const CWarpSkinInputs& inputs);
  // A skin for these inputs with blocks of size bytes for the caller to
  // fill, counted as lent; when the cache is full it takes the place (and
  // the memory) of the least recently lent one.
  SSkin& Add(const SNumbers& numbers, const CWarpSkinInputs& inputs, std::uint32_t size);
  void Clear();
  std::size_t GetCount() const { return m_skins.size(); }

private:
  void Lent(SSkin& skin);

  std::vector<std::unique_ptr<SSkin>> m_skins;
  std::uint64_t m_clock = 0;
};
