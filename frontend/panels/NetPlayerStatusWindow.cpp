/*
 * Lists the slots in use of a network session with each one's state. Nothing is cached: DrawFace
 * asks the session again at each draw and GetSlotStatus decides per slot, so a player joining,
 * leaving or getting ready shows at the next draw.
 */
#include "frontend/panels/NetPlayerStatusWindow.h"

#include "core/LocalizedTextTable.h"
#include "graphics/Font.h"
#include "net/NetSession.h"

namespace
{
// Below the heading's font height; each row the font height and this below the last.
constexpr int kFirstRowGap = 8;
constexpr int kRowGap = 2;
} // namespace

CNetPlayerStatusWindow::CNetPlayerStatusWindow(CJWindow* parent, CNetSession* session, int x, int y, int width,
                                               int height)
    : CJFrameWindow(parent, nullptr), m_session(session)
{
  MoveTo(x, y);
  SetSize(width, height);
}

const char* CNetPlayerStatusWindow::GetSlotStatus(int slot) const
{
  // Null tells DrawFace to leave the slot out, which differs from a player who is still waiting.
  if (m_session == nullptr || !m_session->IsSlotInUse(slot)) {
    return nullptr;
  }
  return Translate(m_session->IsSlotReady(slot) ? "Ready" : "Waiting");
}

void CNetPlayerStatusWindow::DrawFace(CFrameInterface* target)
{
  CFont* font = GetFontTable().FindFontOrFirst("Orvane Small");
  if (m_session == nullptr || !m_session->IsRunning() || font == nullptr) {
    return;
  }
  font->DrawString(target, GetWidth() / 2, 0, Translate("Player status"), 1);
  // With a font height of 12 the first row is at 12 + 8 = 20 and the next ones at 34 and 48.
  int y = font->GetHeight() + kFirstRowGap;
  for (int slot = 0; slot < CNetSession::kSlotCount; ++slot) {
    const char* status = GetSlotStatus(slot);
    if (status == nullptr) {
      // Skips before y advances, so an unused slot leaves no gap between the rows.
      continue;
    }
    font->DrawString(target, 0, y, m_session->GetSlotName(slot), 0);
    font->DrawString(target, GetWidth(), y, status, 2);
    y += font->GetHeight() + kRowGap;
  }
}
