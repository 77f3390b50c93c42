#pragma once
// IAlertsAndDiscovery: what the enemies hear (the noises of the game) and
// which item definitions the player has discovered, as the model asks for
// them.

class CLayerPart;
class CNoiseManager;

class IAlertsAndDiscovery
{
public:
  virtual ~IAlertsAndDiscovery() = default;

  // A noise of the source (or of none) that lasts the given seconds.
  virtual void AddNoise(CLayerPart* source, float radius, float time) = 0;
  // The noises of the game (ai/noise/NoiseManager.h).
  virtual CNoiseManager& GetNoiseManager() = 0;
  // The discovered form of the item definition: false when it is not
  // discovered yet (see COrvaneDiscovery::GetDiscoveredItem).
  virtual bool GetDiscoveredItem(int definition, int& discovered) const = 0;
};
