#pragma once
// What the minimap window needs of the game: the current map's minimap
// picture, the points and markers the host sent (0..255 in 1/256 of the
// picture's size: point triples x, y, kind; marker pairs x, y), the active
// map's size and view, and the command that centres the view. The game
// registers it at start-up; without one the minimap shows its face alone.

#include "core/ScalarProperties.h"

#include <cstdint>
#include <vector>

class CFrame;

struct SMinimapMapView {
  int width = 0;               // the active map's "Width"
  int height = 0;              // and "Height"
  SIntPair viewPosition{0, 0}; // its "Int View Position": the view's top left on the map
  int frameWidth = 0;          // the size of the game's view frame
  int frameHeight = 0;
};

class CMinimapGame
{
public:
  virtual ~CMinimapGame() = default;
  // Null when the map has none.
  virtual CFrame* GetCurrentMinimapImage() = 0;
  virtual const std::vector<std::uint8_t>& GetMinimapPoints() const = 0;
  virtual const std::vector<std::uint8_t>& GetMinimapMarkers() const = 0;
  // False while no map is active.
  virtual bool GetActiveMapView(SMinimapMapView& view) const = 0;
  // Asks the host to centre the local player's view on the map point.
  virtual void SendCenterView(float x, float y) = 0;
};

void SetMinimapGame(CMinimapGame* game);
// Null when no game registered one.
CMinimapGame* GetMinimapGame();
