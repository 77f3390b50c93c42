/*
 * Draws the names of the used session slots over the list's picture. DrawFace asks GetNamePoint
 * for each slot's place and adds the scroll offset; the session and the first point are read
 * through pointers at each draw, so both must outlive their use here.
 */
#include "frontend/lists/LobbyPlayerList.h"

#include "core/ScalarProperties.h"
#include "graphics/Font.h"
#include "net/NetSession.h"

CLobbyPlayerList::CLobbyPlayerList(CJWindow* parent)
    : CJImageWindow(parent, nullptr, "Net Lobby", "Player List Background")
{
}

SIntPair CLobbyPlayerList::GetNamePoint(int slot) const
{
  const SIntPair first = m_firstName != nullptr ? *m_firstName : SIntPair{0, 0};
  const CFont* font = GetFont();
  const int lineHeight = (font != nullptr ? font->GetHeight() : 0) + kLineGap;
  // With the first name at y = 30 and a font 12 high, slot 3 lands at 30 + 3 * 14 = 72.
  return SIntPair{first.x, first.y + slot * lineHeight};
}

void CLobbyPlayerList::DrawFace(CFrameInterface* target)
{
  CJImageWindow::DrawFace(target);
  const CFont* font = GetFont();
  if (target == nullptr || font == nullptr || m_session == nullptr) {
    return;
  }
  for (int slot = 0; slot < CNetSession::kSlotCount; ++slot) {
    if (m_session->IsSlotInUse(slot)) {
      const SIntPair point = GetNamePoint(slot);
      // A name is only ever an argument: it is drawn as it stands.
      font->DrawString(target, GetScrollX() + point.x, GetScrollY() + point.y, m_session->GetSlotName(slot));
    }
  }
}
