/*
 * Hands out frame draw items through a cursor over a list that grows on demand and owns them until
 * the program ends.
 */
#include "kernel/FrameDrawItemPool.h"

CFrameDrawItemPool::~CFrameDrawItemPool()
{
  for (CFrameDrawItem* item : m_items) {
    delete item;
  }
}

CFrameDrawItemPool& CFrameDrawItemPool::Get()
{
  static CFrameDrawItemPool s_pool;
  return s_pool;
}

CFrameDrawItem* CFrameDrawItemPool::PeekNext()
{
  if (m_cursor == m_items.size()) {
    m_items.push_back(new CFrameDrawItem());
  }
  return m_items[m_cursor];
}

CFrameDrawItem* CFrameDrawItemPool::Take()
{
  CFrameDrawItem* item = PeekNext();
  ++m_cursor;
  // A reused item must not keep last frame's partner or flags.
  item->SetPartner(nullptr, DrawItemPartnerPrevious);
  item->SetPerFrame(false);
  item->SetHiddenPart(false);
  item->SetShadow(false);
  item->SetEffects(false);
  item->SetOpacity(1.0f);
  // Image, clip rectangle and blitter keep their last values; the taker sets them.
  return item;
}
