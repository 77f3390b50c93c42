#pragma once
// CAnimatedLinePieceArray: the bands of one animated line. A beam is re-aimed
// every frame, so emptying keeps the storage and growth is by a fifth: a line
// allocates only when it gets longer than it has been.

#include "entities/AnimatedLinePiece.h"

#include <cstdint>
#include <memory>

class CAnimatedLinePieceArray
{
public:
  CAnimatedLinePieceArray() = default;
  CAnimatedLinePieceArray(const CAnimatedLinePieceArray&) = delete;
  CAnimatedLinePieceArray& operator=(const CAnimatedLinePieceArray&) = delete;

  // Appends a copy; when full, the capacity grows to the larger of count + 1
  // and 1.2 times itself, and the pieces move to the new storage.
  void Add(const CAnimatedLinePiece& piece);
  // Keeps the storage.
  void RemoveAll() { m_count = 0; }

  std::uint32_t GetCount() const { return m_count; }
  std::uint32_t GetCapacity() const { return m_capacity; }
  bool IsFull() const { return m_count == m_capacity; }
  CAnimatedLinePiece& GetAt(std::uint32_t index) { return m_items[index]; }
  const CAnimatedLinePiece& GetAt(std::uint32_t index) const { return m_items[index]; }
  // Whether the item lies in the storage (used or not).
  bool Holds(const CDrawItem* item) const;

private:
  std::unique_ptr<CAnimatedLinePiece[]> m_items;
  std::uint32_t m_count = 0;
  std::uint32_t m_capacity = 0;
};
