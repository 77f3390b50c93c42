#pragma once
// CAmbientSoundAI: what a map designer attaches to a part to make it hum.
// Its first update adds a looping sound of the game sound bank to the
// part's layer; the radii and the sound can be changed while it runs. The
// handle of its sound is saved, so a loaded AI does not add a second one.
// A first version: its debug drawing (the radii and the rolloff curve) is
// missing.

#include "kernel/LayerPartAI.h"

#include <cstdint>

class CLayer;

class CAmbientSoundAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CAmbientSoundAI)
public:
  ~CAmbientSoundAI() override;

  // Keeps the owner updated wherever the players look.
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;

  // The bank entry; 0 (the bank's first entry) is no sound. A running sound
  // is deleted, and the next update makes the new one.
  void SetSound(std::int32_t sound);
  void SetInnerRadius(float radius);
  void SetOuterRadius(float radius);
  void SetMaxDistance(float distance);

  std::int32_t GetSound() const { return m_sound; }
  std::int32_t GetLayerSoundHandle() const { return m_handle; }

private:
  // The layer sound's inner radius, minimum and maximum distance.
  void ApplyParams();

  float m_innerRadius = 0.0f;
  float m_outerRadius = 0.0f;
  float m_maxDistance = 0.0f;
  std::int32_t m_sound = 0;
  std::int32_t m_handle = -1;
  CLayer* m_layer = nullptr;
};
