#pragma once
// CParticleSystemAI: the emitter, an AI attached to a layer part (its
// owner). On every motion step of the owner it emits bursts of particles:
// projectiles made from a model, started on a start shape about the
// emitter's origin, launched inside a cone, limited in life and given a
// clone of their info's particle AI. Six envelopes let the cone, the aim,
// the speed and the life change over time. "Particle System On" and "Off"
// switch it. The class is abstract: its creatable form supplies the offsets
// and switches through the seven accessors and registers the properties.
//
// Float draws come from the shared float generator and counts, sound
// choices and the line shape's draws from the shared generator, in a fixed
// order (see UpdateMotion and SpawnParticle): both sequences are part of
// what the data looks like.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "entities/Vector3.h"
#include "kernel/Envelope.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CAIMessage;
class CColor;
class CFrameInterface;
class CParticleInfo;
class CParticleStartPositionType;

class CParticleSystemAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CParticleSystemAI)
public:
  static constexpr float kDegreesToRadians = 0.017453292f;
  static constexpr const char* kOnMessage = "Particle System On";
  static constexpr const char* kOffMessage = "Particle System Off";

  CParticleSystemAI();
  ~CParticleSystemAI() override;

  // Every property to its default, then accumulator 1, enabled, no bursts.
  void ResetProperties() override;
  // A fresh series: frequency and phase drawn, bursts counted from 0, the
  // envelopes and the start shape reset. Enabled is left alone.
  bool Begin(CLayerPart* owner) override;
  // The emission step.
  void UpdateMotion(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;

  // --- New virtual operations, in slot order ---
  virtual int GetXOffset() const { return 0; }
  virtual int GetYOffset() const { return 0; }
  virtual int GetHeightOffset() const { return 0; }
  // 0 means unlimited.
  virtual int GetMaxBursts() const { return 0; }
  virtual bool UseParticleAsShot() const { return false; }
  virtual bool OrientToParent() const { return false; }
  virtual bool ChooseSoundByBurst() const { return false; }

  // --- Geometry ---
  // The 3-D origin: the owner's centre plus the offsets (height above the
  // ground in z), turned with the owner when oriented to it.
  SVector3 GetEmitterOrigin(CLayerPart* owner, float faceDegrees) const;
  // A unit direction at the angle from the local axis (+x), at a roll drawn
  // from the shared float generator.
  SVector3 GetConeDirection(float angle) const;
  // The local vector tilted up by the trajectory and turned on the ground
  // by the face (and the owner's facing when oriented to it).
  SVector3 OrientVector(CLayerPart* owner, const SVector3& local, float faceDegrees, float trajectoryDegrees) const;
  // One cone of the debug view: its axis, its ring and two edges.
  void DrawDebugCone(CLayerPart* owner, CFrameInterface* frame, const SVector3& origin, float coneDegrees,
                     const CColor& colour);

  float GetFaceValue() const { return m_faceAngle.GetValue(); }
  float GetTrajectoryValue() const { return m_trajectory.GetValue(); }

  // --- Settings and state, for the code and tools that build emitters ---
  CConeAngleEnvelope& GetOuterConeEnvelope() { return m_outerCone; }
  CConeAngleEnvelope& GetInnerConeEnvelope() { return m_innerCone; }
  CFacingAngleEnvelope& GetFaceEnvelope() { return m_faceAngle; }
  CTrajectoryEnvelope& GetTrajectoryEnvelope() { return m_trajectory; }
  CSpeedEnvelope& GetSpeedEnvelope() { return m_speed; }
  CTimeEnvelope& GetAgeEnvelope() { return m_age; }
  void SetBurstFrequency(float frequency, float variance)
  {
    m_burstFrequency = frequency;
    m_burstFrequencyVariance = variance;
  }
  float GetBurstFrequency() const { return m_burstFrequency; }
  float GetBurstFrequencyVariance() const { return m_burstFrequencyVariance; }
  void SetSpeedVariance(float variance) { m_speedVariance = variance; }
  float GetSpeedVariance() const { return m_speedVariance; }
  void SetAgeVariance(float variance) { m_ageVariance = variance; }
  float GetAgeVariance() const { return m_ageVariance; }
  float GetBurstAccumulator() const { return m_burstAccumulator; }
  void SetBurstAccumulator(float bursts) { m_burstAccumulator = bursts; }
  float GetCurrentFrequency() const { return m_currentFrequency; }
  void SetCurrentFrequency(float frequency) { m_currentFrequency = frequency; }
  bool IsEnabled() const { return m_enabled != 0; }
  void SetEnabled(bool enabled) { m_enabled = enabled ? 1 : 0; }
  std::int32_t GetBurstCount() const { return m_burstCount; }
  CParticleStartPositionType* GetStartShape() const;
  // Takes the shape over (deleting the one before); none for no shape.
  void SetStartShape(CParticleStartPositionType* shape);
  std::uint32_t GetParticleInfoCount() const { return m_infos.GetCount(); }
  CParticleInfo* GetParticleInfo(std::uint32_t index) const;
  // Appends and takes the info over.
  void AddParticleInfo(CParticleInfo* info);
  std::uint32_t GetSoundCount() const { return m_sounds.GetCount(); }
  std::int32_t GetSound(std::uint32_t index) const { return index < m_sounds.GetCount() ? m_sounds[index] : 0; }
  // Appends an entry of the game sound bank.
  void AddSound(std::int32_t bankIndex);

  static std::uint32_t GetOnMessageType();
  static std::uint32_t GetOffMessageType();

protected:
  // Frequency + a float in [-variance, +variance) of the float generator.
  void DrawCurrentFrequency();
  void ResetEnvelopes();
  void AdvanceEnvelopes(float step);
  // The particles of one info in one burst: their count, drawn from the
  // shared generator; adds to spawned and possible.
  void SpawnBurstOfInfo(CLayerPart* owner, const CParticleInfo& info, const SFloatPair& anchor, const SVector3& origin,
                        std::uint64_t& spawned, std::uint64_t& possible);
  // False when the info's model gave no projectile or the layer took none.
  bool SpawnParticle(CLayerPart* owner, const CParticleInfo& info, const SFloatPair& anchor, const SVector3& origin);
  // A clone of the info's AI template, given the origin, the animation
  // flags and the start shape's ratio; none when the clone is no particle AI.
  void AttachParticleAI(CLayerPart* particle, const CParticleInfo& info, const SVector3& origin);
  // One sound of the list at the origin, by burst size or at random.
  void PlayEmissionSound(CLayerPart* owner, const SVector3& origin, std::uint64_t spawned, std::uint64_t possible);

  CConeAngleEnvelope m_outerCone;
  CConeAngleEnvelope m_innerCone;
  CFacingAngleEnvelope m_faceAngle;
  CTrajectoryEnvelope m_trajectory;
  float m_burstFrequency = 1.0f;
  float m_burstFrequencyVariance = 0.0f;
  CSpeedEnvelope m_speed;
  float m_speedVariance = 0.0f;
  CTimeEnvelope m_age;
  float m_ageVariance = 0.0f;
  float m_burstAccumulator = 1.0f;
  float m_currentFrequency = 0.0f;
  std::uint8_t m_enabled = 1;
  std::int32_t m_burstCount = 0;
  TObjectPtr<CParticleStartPositionType> m_startShape;
  TArray<TObjectPtr<CParticleInfo>> m_infos;
  TArray<std::int32_t> m_sounds;
};
