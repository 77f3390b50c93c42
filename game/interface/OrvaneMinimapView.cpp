// The minimap window's view of the game being served: the active map's
// minimap picture, size and view, the points and markers the host sent, and
// the view-centring command through the local player's packet.

#include "game/Orvane.h"

#include "frontend/hooks/MinimapGame.h"
#include "game/messages/SetViewCenterMessage.h"
#include "graphics/Frame.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/LayerSaveData.h"
#include "missions/OrvaneLayerSaveData.h"

namespace
{
// Null when no game is served or it is of another class. Asked afresh at every call, so the view
// follows whichever game is served at that moment.
COrvane* ServedGame()
{
  return dynamic_cast<COrvane*>(GetLayerGame());
}

const CLayerSaveData* ActiveMapData()
{
  COrvane* game = ServedGame();
  CLayer* layer = game != nullptr ? game->GetActiveLayer() : nullptr;
  if (layer == nullptr) {
    return nullptr;
  }
  // The layer's save data goes first and its record stands in when there is none, so a null result
  // means no game or no active layer.
  return layer->GetSaveData() != nullptr ? layer->GetSaveData() : &layer->GetRecord();
}

class COrvaneMinimapView : public CMinimapGame
{
public:
  CFrame* GetCurrentMinimapImage() override
  {
    const CLayerSaveData* map = ActiveMapData();
    // A missing map, missing custom properties or properties of another class all end as a null
    // picture, since dynamic_cast of a null pointer gives null.
    const auto* custom =
        map != nullptr ? dynamic_cast<const COrvaneLayerSaveData*>(map->GetCustomMapProperties()) : nullptr;
    return custom != nullptr ? custom->GetMinimapImage() : nullptr;
  }

  const std::vector<std::uint8_t>& GetMinimapPoints() const override
  {
    const COrvane* game = ServedGame();
    // The result is a reference, so without a game it must name a vector that outlives the call:
    // the member m_none, which stays empty.
    return game != nullptr ? game->GetRoles().GetMinimap().GetMinimapPoints() : m_none;
  }

  const std::vector<std::uint8_t>& GetMinimapMarkers() const override
  {
    COrvane* game = ServedGame();
    return game != nullptr ? game->GetRoles().GetNetMessages().GetReportState().minimapMarkers : m_none;
  }

  bool GetActiveMapView(SMinimapMapView& view) const override
  {
    const CLayerSaveData* map = ActiveMapData();
    if (map == nullptr) {
      return false;
    }
    view.width = static_cast<int>(map->GetWidth());
    view.height = static_cast<int>(map->GetHeight());
    view.viewPosition = map->GetIntViewPosition();
    // The game needs no null test here, because a map was found only through a served game.
    // Without a view frame both frame sizes are 0.
    const CFrame* frame = ServedGame()->GetViewFrame();
    view.frameWidth = frame != nullptr ? frame->GetWidth() : 0;
    view.frameHeight = frame != nullptr ? frame->GetHeight() : 0;
    return true;
  }

  void SendCenterView(float x, float y) override
  {
    COrvane* game = ServedGame();
    CPlayerViewRecord* view = game != nullptr ? game->GetPlayerViewTable()->GetAt(0) : nullptr;
    if (view != nullptr && game->IsPlayingInGame()) {
      CSetViewCenterMessage::GetInstance().Write(view->playerToHost, x, y);
    }
  }

private:
  std::vector<std::uint8_t> m_none;
};

COrvaneMinimapView g_orvaneMinimapView;
// Variables of one source file are initialised from top to bottom, so the view above is built
// before its address is registered. The comma expression makes the call, then yields true.
const bool kOrvaneMinimapViewRegistered = (SetMinimapGame(&g_orvaneMinimapView), true);
} // namespace
