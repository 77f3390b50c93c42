/*
 * Draws the minimap over the window's face and turns presses on it into moves of the view. MapArea
 * gives the picture's rectangle to the drawing steps and to OnMouse alike, so a press lands where
 * the map is seen. The map data comes from the registered CMinimapGame; without one just the face
 * is drawn and no press is taken. Points and markers arrive as bytes in 256ths of the picture,
 * while the view rectangle is scaled by picture size over map size.
 */
#include "frontend/hud/MinimapWindow.h"

#include "frontend/hooks/MinimapGame.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/WindowResources.h"
#include "world/LayerGame.h"

#include <cmath>
#include <cstddef>

namespace
{
// Set from outside and not owned here; it has to be cleared before its object goes.
CMinimapGame* g_minimapGame = nullptr;

constexpr int kMarkerHalfSize = 4;

// Without the custom rules the centre is 0, 0, which puts the picture's middle on the window's top
// left corner.
SIntPair MinimapMapCentre()
{
  const CLayerGame* game = GetLayerGame();
  const COrvaneCustomRules* custom = GetOrvaneCustomRules(game != nullptr ? game->GetRules() : nullptr);
  return custom != nullptr ? custom->GetInfoMiniMapMapCenterPos() : SIntPair{0, 0};
}

// The map view, when there is a game, an active map and the map has a size.
bool SizedMapView(SMinimapMapView& view)
{
  const CMinimapGame* game = GetMinimapGame();
  return game != nullptr && game->GetActiveMapView(view) && view.width > 0 && view.height > 0;
}
} // namespace

void SetMinimapGame(CMinimapGame* game)
{
  g_minimapGame = game;
}

CMinimapGame* GetMinimapGame()
{
  return g_minimapGame;
}

// The + 1 turns the inclusive right and bottom into the exclusive edges of CRect: from (10, 10) to
// (12, 12) the outline covers a ring 3 pixels wide and high.
void OutlineMinimapRect(CFrameInterface* target, int left, int top, int right, int bottom, const CColor& color)
{
  target->FillRect(CRect(left, top, right + 1, top + 1), &color);
  target->FillRect(CRect(left, bottom, right + 1, bottom + 1), &color);
  target->FillRect(CRect(left, top, left + 1, bottom + 1), &color);
  target->FillRect(CRect(right, top, right + 1, bottom + 1), &color);
}

CMinimapWindow::CMinimapWindow(CJWindow* parent, const char* name, const char* imageFolder, const char* imageName)
    : CJImageWindow(parent, name, imageFolder, imageName)
{
}

void CMinimapWindow::Update(float seconds)
{
  m_markerPhase += kMarkerPhaseSpeed * seconds;
  // A loop, so that a long frame may skip several cycles: phase 3.5 after one more second is 5.0
  // and becomes 1.0.
  while (m_markerPhase >= kMarkerPhaseCycle) {
    m_markerPhase -= kMarkerPhaseCycle;
  }
  CJImageWindow::Update(seconds);
}

CMinimapWindow::SMapArea CMinimapWindow::MapArea() const
{
  CMinimapGame* game = GetMinimapGame();
  const CFrame* image = game != nullptr ? game->GetCurrentMinimapImage() : nullptr;
  if (image == nullptr) {
    return SMapArea{0, 0, GetWidth(), GetHeight()};
  }
  // The rules give the picture's centre, not its corner: centre x 100 and width 129 put the left
  // edge at 100 - 64 = 36.
  const SIntPair centre = MinimapMapCentre();
  return SMapArea{centre.x - image->GetWidth() / 2, centre.y - image->GetHeight() / 2, image->GetWidth(),
                  image->GetHeight()};
}

void CMinimapWindow::Draw(CFrameInterface* target)
{
  CJImageWindow::Draw(target);
  // DrawPoints and DrawMarkers use the game pointer without a test of their own and depend on this
  // one.
  if (target == nullptr || GetMinimapGame() == nullptr) {
    return;
  }
  const SMapArea area = MapArea();
  if (CFrame* image = GetMinimapGame()->GetCurrentMinimapImage()) {
    target->DrawFrame(image, GetScrollX() + area.x, GetScrollY() + area.y, &GetWindowResources().GetInterfaceBlitter());
  }
  DrawPoints(target, area);
  DrawMarkers(target, area);
  DrawViewRect(target, area);
}

void CMinimapWindow::DrawPoints(CFrameInterface* target, const SMapArea& area) const
{
  const CColor player(128, 128, 255, 255);
  const CColor enemy(255, 0, 0, 255);
  const CColor other(255, 255, 255, 255);
  const std::vector<std::uint8_t>& points = GetMinimapGame()->GetMinimapPoints();
  // Three bytes make a point: x, y and kind. An incomplete triple at the end is ignored.
  for (std::size_t i = 0; i + 3 <= points.size(); i += 3) {
    // A byte of 128 on a picture 200 wide gives 128 * 200 / 256 = 100, and 255 gives 199, so a
    // point stays inside the picture.
    const int x = GetScrollX() + area.x + ((points[i] * area.width) >> 8);
    const int y = GetScrollY() + area.y + ((points[i + 1] * area.height) >> 8);
    const int kind = points[i + 2];
    target->PutPixel(x, y, kind == 1 ? &player : kind == 2 ? &enemy : &other);
  }
}

void CMinimapWindow::DrawMarkers(CFrameInterface* target, const SMapArea& area) const
{
  // The square shrinks as the phase grows: phase 0 gives 4, phase 1.5 rounds to 2 and gives 2.
  // From phase 3.5 it is 0 and nothing is drawn, which makes the blink, about a third of a second
  // in each cycle of 2.7.
  const int half = kMarkerHalfSize - static_cast<int>(std::lround(m_markerPhase));
  if (half <= 0) {
    return;
  }
  const CColor color(64, 64, 255, 255);
  const std::vector<std::uint8_t>& markers = GetMinimapGame()->GetMinimapMarkers();
  for (std::size_t i = 0; i + 2 <= markers.size(); i += 2) {
    const int x = GetScrollX() + area.x + ((markers[i] * area.width) >> 8);
    const int y = GetScrollY() + area.y + ((markers[i + 1] * area.height) >> 8);
    OutlineMinimapRect(target, x - half, y - half, x + half, y + half, color);
  }
}

void CMinimapWindow::DrawViewRect(CFrameInterface* target, const SMapArea& area) const
{
  SMinimapMapView view;
  if (!SizedMapView(view)) {
    return;
  }
  // A map 4000 wide in a picture 200 wide has a scale of 0.05, so a view starting at 1000 is drawn
  // 50 pixels into the picture.
  const float scaleX = static_cast<float>(area.width) / view.width;
  const float scaleY = static_cast<float>(area.height) / view.height;
  const int left = GetScrollX() + area.x + static_cast<int>(static_cast<float>(view.viewPosition.x) * scaleX);
  const int top = GetScrollY() + area.y + static_cast<int>(static_cast<float>(view.viewPosition.y) * scaleY);
  const int width = static_cast<int>(static_cast<float>(view.frameWidth) * scaleX);
  const int height = static_cast<int>(static_cast<float>(view.frameHeight) * scaleY);
  // A view that shrinks to less than one pixel is not outlined. The - 1 below is there because the
  // outline includes its right and bottom edges.
  if (width > 0 && height > 0) {
    OutlineMinimapRect(target, left, top, left + width - 1, top + height - 1, CColor(255, 255, 255, 255));
  }
}

// Reads the held buttons, not a press event, so a drag keeps moving the view. SizedMapView also
// guarantees the game pointer used at the end.
bool CMinimapWindow::OnMouse(SUiPoint point, SUiPoint /*movement*/, unsigned buttons, CSequence*& /*cursor*/)
{
  SMinimapMapView view;
  if ((buttons & 1u) == 0 || !SizedMapView(view)) {
    return false;
  }
  const SMapArea area = MapArea();
  const float scaleX = static_cast<float>(area.width) / view.width;
  const float scaleY = static_cast<float>(area.height) / view.height;
  const int x = point.x - GetAbsoluteRect().left + GetScrollX();
  const int y = point.y - GetAbsoluteRect().top + GetScrollY();
  const int width = static_cast<int>(static_cast<float>(view.width) * scaleX);
  const int height = static_cast<int>(static_cast<float>(view.height) * scaleY);
  // The scales are tested before the divisions below; a picture without width or height would
  // otherwise divide by zero.
  if (x < area.x || y < area.y || x >= area.x + width || y >= area.y + height || scaleX <= 0.0f || scaleY <= 0.0f) {
    return false;
  }
  // The inverse of DrawViewRect's scaling: 50 pixels into the picture at a scale of 0.05 is map
  // position 1000.
  GetMinimapGame()->SendCenterView(static_cast<float>((x - area.x) / scaleX),
                                   static_cast<float>((y - area.y) / scaleY));
  return true;
}
