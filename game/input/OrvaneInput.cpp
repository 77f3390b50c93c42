// The playfield's scrolling and cursors: the screen-edge scroll regions, the
// per-player view scrolling, and the cursor a player is shown.

#include "game/Orvane.h"

#include "core/LocalizedTextTable.h"
#include "core/MouseState.h"
#include "game/interface/GameCursorTable.h"
#include "game/players/GamePlayerTable.h"
#include "graphics/ScreenFrame.h"
#include "kernel/PlayerViewTable.h"
#include "ui/CursorTable.h"

void COrvane::ResizeFrames()
{
  CLayerGame::ResizeFrames();
  SetupScrollRegions();
}

void COrvane::SetupScrollRegions()
{
  const CScreenFrame* screen = GetScreenFrame();
  if (screen == nullptr) {
    return;
  }
  m_scrollRegions.Setup(screen->GetWidth(), screen->GetHeight());
}

void COrvane::SetScrollDirection(int keyBits, int player)
{
  CGamePlayerRecord* record = GetPlayerTable()->GetGameRecord(player);
  if (record != nullptr) {
    record->scrollDirection = keyBits;
  }
}

const SScrollRegion* COrvane::GetScrollDirection(int player, bool inGameMode) const
{
  const CGamePlayerRecord* record = const_cast<COrvane*>(this)->GetPlayerTable()->GetGameRecord(player);
  if (record == nullptr) {
    return nullptr;
  }
  const SScrollRegion* region = m_scrollRegions.ForKeys(record->scrollDirection);
  if (region == nullptr && inGameMode) {
    region = m_scrollRegions.At(record->cursorX, record->cursorY);
  }
  return region;
}

void COrvane::ScrollView(float seconds, int player)
{
  CGamePlayerRecord* record = GetPlayerTable()->GetGameRecord(player);
  CPlayerViewRecord* view = GetPlayerViewTable()->GetAt(player);
  const CFrame* shown = GetZoomFrame();
  if (record == nullptr || view == nullptr || shown == nullptr) {
    return;
  }
  CScrollRegions::AdvanceVelocity(record->scrollVelocity, GetScrollDirection(player, true), m_scrollAcceleration,
                                  m_scrollSpeed, m_scrollFactor);
  // The centre is taken with the half size SetViewCenter takes off again:
  // the map area the view shows, zoom and viewport included. The screen's
  // half size differs from it whenever the zoom is not 1, and the view then
  // ran off to a corner by the difference at every step, turning every
  // click on a map larger than the view into a drag.
  const float x = view->viewPosition.x + record->scrollVelocity.x * seconds + static_cast<float>(shown->GetWidth() / 2);
  const float y =
      view->viewPosition.y + record->scrollVelocity.y * seconds + static_cast<float>(shown->GetHeight() / 2);
  SetViewCenter(x, y, 0, player);
}

int COrvane::GetScrollRegionCursor(int x, int y) const
{
  const SScrollRegion* region = m_scrollRegions.At(x, y);
  return region != nullptr ? region->cursorIndex : -1;
}

void COrvane::SetCursorByIndex(int index, const char* name)
{
  CSequence* cursor = index == -1 ? GetToolkitCursor(0) : GetGameCursor(index);
  if (cursor != m_currentCursor) {
    m_currentCursor = cursor;
    GetMouseState().SetCursor(cursor);
  }
  m_hoverLabel = name != nullptr && name[0] != '\0' ? Translate(name) : "";
}
