// The playfield's scrolling: the screen-edge scroll regions and the
// per-player view scrolling.

#include "game/input/OrvaneScrolling.h"

#include "game/Orvane.h"

#include "game/players/GamePlayerTable.h"
#include "graphics/ScreenFrame.h"
#include "kernel/PlayerViewTable.h"

void COrvaneScrolling::SetupScrollRegions()
{
  const CScreenFrame* screen = GetScreenFrame();
  if (screen == nullptr) {
    return;
  }
  m_scrollRegions.Setup(screen->GetWidth(), screen->GetHeight());
}

void COrvaneScrolling::SetScrollDirection(int keyBits, int player)
{
  CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  if (record != nullptr) {
    record->scrollDirection = keyBits;
  }
}

const SScrollRegion* COrvaneScrolling::GetScrollDirection(int player, bool inGameMode) const
{
  const CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  if (record == nullptr) {
    return nullptr;
  }
  const SScrollRegion* region = m_scrollRegions.ForKeys(record->scrollDirection);
  if (region == nullptr && inGameMode) {
    region = m_scrollRegions.At(record->cursorX, record->cursorY);
  }
  return region;
}

void COrvaneScrolling::ScrollView(float seconds, int player)
{
  CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  CPlayerViewRecord* view = m_game.GetPlayerViewTable()->GetAt(player);
  const CFrame* shown = m_game.GetZoomFrame();
  if (record == nullptr || view == nullptr || shown == nullptr) {
    return;
  }
  CScrollRegions::AdvanceVelocity(
      record->scrollVelocity, GetScrollDirection(player, true), m_game.GetRoles().GetOptions().GetScrollAcceleration(),
      m_game.GetRoles().GetOptions().GetScrollSpeed(), m_game.GetRoles().GetOptions().GetScrollFactor());
  // The centre is taken with the half size SetViewCenter takes off again:
  // the map area the view shows, zoom and viewport included. The screen's
  // half size differs from it whenever the zoom is not 1, and the view then
  // ran off to a corner by the difference at every step, turning every
  // click on a map larger than the view into a drag.
  const float x = view->viewPosition.x + record->scrollVelocity.x * seconds + static_cast<float>(shown->GetWidth() / 2);
  const float y =
      view->viewPosition.y + record->scrollVelocity.y * seconds + static_cast<float>(shown->GetHeight() / 2);
  m_game.SetViewCenter(x, y, 0, player);
}

int COrvaneScrolling::GetScrollRegionCursor(int x, int y) const
{
  const SScrollRegion* region = m_scrollRegions.At(x, y);
  return region != nullptr ? region->cursorIndex : -1;
}
