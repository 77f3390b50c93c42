#pragma once
// CFrameDrawItemPool: the frame draw items of the whole program. Entities take
// items from it while they draw; the layer resets the cursor at the start of
// each draw pass, so the same items serve frame after frame and a frame needs
// no allocation once the pool has grown to the largest scene.

#include "kernel/FrameDrawItem.h"

#include <cstddef>
#include <vector>

class CFrameDrawItemPool
{
public:
  CFrameDrawItemPool() = default;
  CFrameDrawItemPool(const CFrameDrawItemPool&) = delete;
  CFrameDrawItemPool& operator=(const CFrameDrawItemPool&) = delete;
  ~CFrameDrawItemPool();

  static CFrameDrawItemPool& Get();

  // The item at the cursor (made when the pool is exhausted), reset to its
  // defaults; the cursor moves on.
  CFrameDrawItem* Take();
  // The item the next Take answers, made now when needed.
  CFrameDrawItem* PeekNext();
  void Reset() { m_cursor = 0; }
  std::size_t GetCursor() const { return m_cursor; }
  std::size_t GetSize() const { return m_items.size(); }

private:
  std::vector<CFrameDrawItem*> m_items;
  std::size_t m_cursor = 0;
};
