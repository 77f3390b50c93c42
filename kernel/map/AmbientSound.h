#pragma once
// CAmbientSound: a looping sound of a map layer tied to a part on it (a
// machine's hum, a waterfall). Near the part it plays full and without
// position, farther out at the part's 3-D position, and beyond its maximum
// distance or off the audible layer it is paused. Its sample is a private
// copy of an entry of the game sound bank; after loading, the first update
// makes it again and resumes it when it should be playing.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "sound/SoundPoint.h"

#include <cstdint>

class CLayer;
class CLayerPart;
class CSoundSample;

class CAmbientSound : public CPersistentObject
{
  DECLARE_PERSISTENT(CAmbientSound)
public:
  // The obstruction moves toward its target by this much per second.
  static constexpr float kObstructionRate = 6000.0f;
  static constexpr float kObstructionLowFrequencyRatio = 0.68f;

  CAmbientSound() = default;
  ~CAmbientSound() override;

  // Makes the sample from the game sound bank entry; false when the bank
  // has no such entry.
  bool CreateSample(int soundIndex);
  // Once per step while its layer is the audible one: the listener's 3-D
  // position and the step's seconds.
  void Update(const SSoundPoint& listener, float seconds);
  // Plays the sample (at the emitter when there is one) where its layer is
  // heard, and marks it as one that keeps playing.
  void Start();
  // Stops the sample and marks it not playing (its layer is no longer heard).
  void StopPlaying();
  void SetEmitter(CLayerPart* part);
  void SetParams(float innerRadius, float minimumDistance, float maximumDistance);
  void Notify(CPersistentObject* sender, const char* text) override;
  void AfterLoad() override;

  CSoundSample* GetSample() const { return m_sample; }
  int GetSoundIndex() const { return m_soundIndex; }
  CLayerPart* GetEmitter() const;
  CLayer* GetLayer() const { return m_layer; }
  bool IsMuted() const { return m_muted != 0; }
  bool ShouldBePlaying() const { return m_shouldBePlaying != 0; }
  bool IsPositional() const { return m_positional != 0; }
  float GetInnerRadius() const { return m_innerRadius; }
  float GetOuterRadius() const { return m_outerRadius; }
  float GetMaxDistance() const { return m_maxDistance; }
  float GetCurrentOcclusion() const { return m_currentOcclusion; }
  void SetDestinationOcclusion(float value) { m_destinationOcclusion = value; }

private:
  // The sample's loop, group and 3-D state as an ambient sound keeps them.
  void PrepareSample();
  void Mute();
  void UpdateAround(const SSoundPoint& listener, float seconds);
  void MoveOcclusion(float seconds);
  void ForgetEmitter(bool stopListening);
  SSoundPoint EmitterPoint() const;

  CSoundSample* m_sample = nullptr;
  std::int32_t m_soundIndex = -1;
  TObjectRef<CLayerPart> m_emitter;
  CLayer* m_layer = nullptr;
  std::uint8_t m_muted = 0;
  std::uint8_t m_positional = 1;
  std::uint8_t m_shouldBePlaying = 0;
  float m_innerRadius = 0.0f;
  float m_innerRadiusSquared = 0.0f;
  float m_outerRadius = 0.0f;
  float m_maxDistance = 0.0f;
  float m_currentOcclusion = 0.0f;
  float m_destinationOcclusion = 0.0f;
};
