// The layer game's player views: where each view looks and at which zoom,
// the viewport, screen-to-map, and the exchange of views in which the host
// writes every player's view message and a client draws what it receives.

#include "world/LayerGame.h"

#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/messages/LayerViewMessage.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/ClickTracker.h"
#include "ui/ToolkitState.h"
#include "world/LayerGameMessages.h"

#include <algorithm>
#include <cmath>

namespace
{
// The click trackers' map points: the player's view of the active map.
SUiPoint ClickTrackerMapPoint(SUiPoint screen, int player)
{
  CLayerGame* game = GetLayerGame();
  if (game == nullptr) {
    return screen;
  }
  SIntPair map{};
  game->ScreenToMap(game->GetActiveLayer(), SIntPair{screen.x, screen.y}, map, player);
  return SUiPoint{map.x, map.y};
}

const bool kMapPointConverterSet = (SetMapPointConverter(&ClickTrackerMapPoint), true);

// The custom rules' map view, clipped to the view frame; an empty or inverted
// rectangle leaves the viewport as it was, so no zoom frame is sized at or
// below 0.
void SetRunningGameMapViewport(const SIntPair& position, const SIntPair& size)
{
  CLayerGame* game = GetLayerGame();
  if (game == nullptr) {
    return;
  }
  const CRect mapView{std::max(position.x, 0), std::max(position.y, 0),
                      std::min(position.x + size.x, game->GetViewWidth()),
                      std::min(position.y + size.y, game->GetViewHeight())};
  if (mapView.right > mapView.left && mapView.bottom > mapView.top) {
    game->SetViewport(&mapView);
  }
}

const bool kMapViewportSetterSet = (SetMapViewportSetter(&SetRunningGameMapViewport), true);

// Near targets are approached slowly, far ones almost at once.
constexpr float kEaseFactor = 0.0025f;
constexpr float kZoomChangeEpsilon = 0.0001f;
constexpr int kTerrainZoomStep = 128;

// The proxy through which player 0's layer draws into a viewport smaller
// than the view frame.
COffsetClippedProxyFrame& ViewportProxy()
{
  static COffsetClippedProxyFrame proxy;
  return proxy;
}

int RoundDownToStep(int value)
{
  return value / kTerrainZoomStep * kTerrainZoomStep;
}

} // namespace

CLayer* CLayerGame::GetActiveLayer()
{
  return GetPlayerLayer(0);
}

CLayer* CLayerGame::GetPlayerLayer(int player)
{
  const CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(player);
  return record != nullptr ? m_layerHolder.GetAt(record->layerIndex) : nullptr;
}

float CLayerGame::EaseFraction(float dx, float dy)
{
  return 1.0f - 1.0f / (kEaseFactor * (dx * dx + dy * dy) + 1.0f);
}

void CLayerGame::SetViewCenter(float x, float y, int mode, int player)
{
  if (player >= 0) {
    SetViewCenterOf(player, x, y, mode);
    return;
  }
  for (int i = 0; i < GetPlayerViewTable()->GetCount(); ++i) {
    SetViewCenterOf(i, x, y, mode);
  }
}

void CLayerGame::SetViewCenterOf(int player, float x, float y, int mode)
{
  CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(player);
  CLayer* layer = GetPlayerLayer(player);
  if (record == nullptr || layer == nullptr) {
    return;
  }
  record->viewTarget = SFloatPair{x, y};
  if (mode == 1 && !IsPaused()) {
    const float dx = x - record->easedCentre.x;
    const float dy = y - record->easedCentre.y;
    const float g = EaseFraction(dx, dy);
    record->easedCentre.x += g * dx;
    record->easedCentre.y += g * dy;
  } else {
    record->easedCentre = record->viewTarget;
  }
  const int frameWidth = m_zoomFrame->GetWidth();
  const int frameHeight = m_zoomFrame->GetHeight();
  if (mode == 0) {
    SFloatPair position{x - static_cast<float>(frameWidth / 2), y - static_cast<float>(frameHeight / 2)};
    layer->ClampViewPosition(position);
    record->viewPosition = position;
  } else if (mode == 1 || mode == 2) {
    layer->ScrollViewToward(record->viewPosition, record->easedCentre.x, record->easedCentre.y,
                            static_cast<float>(frameWidth), static_cast<float>(frameHeight), GetRulesCameraBoundWidth(),
                            GetRulesCameraBoundHeight());
  }
  if (player == 0) {
    layer->SetViewPosition(record->viewPosition.x, record->viewPosition.y);
  }
}

void CLayerGame::SetZoom(float zoom, int player)
{
  CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(player);
  CLayer* layer = GetActiveLayer();
  if (record == nullptr || m_layerHolder.GetCount() == 0 || layer == nullptr) {
    return;
  }
  const auto viewportWidth = static_cast<float>(m_viewport.Width());
  const auto viewportHeight = static_cast<float>(m_viewport.Height());
  if (CPlasmaTileMap* terrain = layer->GetTerrain(); terrain != nullptr && viewportWidth > 0 && viewportHeight > 0) {
    const int width = static_cast<int>(layer->GetRecord().GetWidth());
    const int height = static_cast<int>(layer->GetRecord().GetHeight());
    if (static_cast<float>(width - 1) < viewportWidth * zoom) {
      zoom = static_cast<float>(RoundDownToStep(width - 1)) / viewportWidth;
    }
    const int heightLimit = RoundDownToStep(height - 1);
    if (viewportHeight * zoom > static_cast<float>(heightLimit)) {
      zoom = static_cast<float>(heightLimit) / viewportHeight;
    }
  }
  if (std::fabs(zoom - record->zoom) <= kZoomChangeEpsilon) {
    return;
  }
  const float oldCentreX = record->viewPosition.x + static_cast<float>(m_zoomFrame->GetWidth() / 2);
  const float oldCentreY = record->viewPosition.y + static_cast<float>(m_zoomFrame->GetHeight() / 2);
  record->zoom = zoom;
  RecreateZoomFrame();
  SetViewCenter(oldCentreX, oldCentreY, 0, player);
  AttachViewFrame();
}

void CLayerGame::SetViewport(const CRect* rect)
{
  if (rect != nullptr) {
    m_viewport = *rect;
    m_viewport.right = std::min(m_viewport.right, m_viewFrame->GetWidth());
  } else {
    m_viewport = CRect{0, 0, m_viewFrame->GetWidth(), m_viewFrame->GetHeight()};
  }
  RecreateZoomFrame();
  PublishGameView();
}

// Unchanged tracked interface windows are drawn again only where the
// composition paints over them every frame: the whole view frame is copied
// onto the screen, the map view and around a smaller one what the view
// frame holds there (the status, black), so that is the area.
void CLayerGame::PublishGameView() const
{
  GetToolkitState().gameViewRect = CRect{0, 0, m_viewFrame->GetWidth(), m_viewFrame->GetHeight()};
}

void CLayerGame::ScreenToMap(CLayer* layer, const SIntPair& point, SIntPair& out, int player)
{
  const CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(player);
  if (layer == nullptr || record == nullptr) {
    out = point;
    return;
  }
  const float zoom = record->zoom;
  out.x = static_cast<std::int32_t>(std::lround(record->viewPosition.x)) +
          static_cast<std::int32_t>(static_cast<float>(point.x - m_viewport.left) * zoom);
  out.y = static_cast<std::int32_t>(std::lround(record->viewPosition.y)) +
          static_cast<std::int32_t>(static_cast<float>(point.y - m_viewport.top) * zoom);
}

void CLayerGame::AttachViewFrame()
{
  CLayer* layer = GetActiveLayer();
  if (layer == nullptr) {
    return;
  }
  if (GetPlayerZoom(0) != 1.0f) {
    layer->SetFrame(m_zoomFrame.get());
    return;
  }
  if (m_viewport == CRect{0, 0, m_viewFrame->GetWidth(), m_viewFrame->GetHeight()}) {
    layer->SetFrame(m_viewFrame.get());
    return;
  }
  COffsetClippedProxyFrame& proxy = ViewportProxy();
  proxy.SetFrame(m_viewFrame.get());
  proxy.SetOffset(-m_viewport.left, -m_viewport.top);
  proxy.SetClipRect(
      CRect{0, 0, static_cast<std::int32_t>(m_viewport.Width()), static_cast<std::int32_t>(m_viewport.Height())});
  layer->SetFrame(&proxy);
  const SIntPair& view = layer->GetRecord().GetIntViewPosition();
  layer->SetClipRect(CRect{view.x, view.y, view.x + static_cast<std::int32_t>(m_viewport.Width()),
                           view.y + static_cast<std::int32_t>(m_viewport.Height())});
}

void CLayerGame::ClearViewBeyondMap(CFrameInterface& target)
{
  CLayer* layer = GetActiveLayer();
  if (layer == nullptr) {
    return;
  }
  const SIntPair& view = layer->GetRecord().GetIntViewPosition();
  const auto mapWidth = static_cast<std::int64_t>(layer->GetRecord().GetWidth());
  const auto mapHeight = static_cast<std::int64_t>(layer->GetRecord().GetHeight());
  if (view.x >= 0 && view.y >= 0 && std::int64_t{view.x} + layer->GetWidth() <= mapWidth &&
      std::int64_t{view.y} + layer->GetHeight() <= mapHeight) {
    return;
  }
  const CColor black(0, 0, 0, 255);
  if (&target == m_viewFrame.get()) {
    m_viewFrame->FillRect(m_viewport, &black);
  } else {
    target.Fill(&black);
  }
}

void CLayerGame::DrawPlayerViews(CFrameInterface* frame)
{
  if (IsHost()) {
    DrawHostViews(frame);
  } else {
    DrawClientView();
  }
}

// Each view is written with the layer's screen shake applied to its centre;
// the host draws its own view through the same message as a client.
void CLayerGame::DrawHostViews(CFrameInterface*)
{
  CPlayerViewTable* table = GetPlayerViewTable();
  for (int i = 0; i < table->GetCount(); ++i) {
    CPlayerViewRecord* record = table->GetAt(i);
    CLayer* layer = GetPlayerLayer(i);
    if (layer == nullptr) {
      continue;
    }
    const SFloatPair saved = record->easedCentre;
    SFloatPair shaken = saved;
    layer->ApplyShake(shaken);
    SetViewCenter(shaken.x, shaken.y, 0, i);
    CRect viewRect;
    layer->GetViewRect(record->viewPosition, viewRect);
    if (i == 0) {
      SetReceivingPlayerIndex(0);
      m_hostWritingOwnView = 1;
      WriteLayerNetView(*layer, record->hostToPlayer, *record, viewRect);
      m_hostWritingOwnView = 0;
      DispatchAll(record->hostToPlayer, 0);
    } else {
      // Set before the write: per-player parts write their state for the
      // player whose view this is.
      SetReceivingPlayerIndex(i);
      if (record->viewDirty != 0) {
        WriteLayerNetView(*layer, record->hostToPlayer, *record, viewRect);
        record->viewDirty = 0;
      }
      if (m_netSession) {
        m_netSession->SendPacket(record->hostToPlayer, record->networkId);
      } else {
        record->hostToPlayer.Reset();
      }
    }
    SetViewCenter(saved.x, saved.y, 0, i);
  }
}

void CLayerGame::DrawClientView()
{
  CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(0);
  if (record == nullptr) {
    return;
  }
  DispatchAll(record->hostToPlayer, 0);
  CLayer* layer = GetActiveLayer();
  if (layer != nullptr && TakeLayerViewReceived(layer)) {
    m_timeWithoutView = 0.0f;
    m_viewReceived = 1;
  } else if (layer != nullptr && HasLayerReceivedView(layer)) {
    DrawLayerView(*layer);
  } else {
    const CColor black(0, 0, 0, 255);
    m_viewFrame->Fill(&black);
  }
  SendSimpleMessage(GetMapReadyMessage(), record->playerToHost);
}
