#pragma once
// CSecurityCameraAI: makes an animated part a security camera. An embedded
// scanning AI sweeps the view back and forth over the owner's sequence
// range; a fitting part inside the vision arc becomes the owner's target,
// and when it is still in view after "Time Before Alert" the alarm action
// runs once. When no part is in view any more the all-clear action runs and
// the sweep starts again from where the camera looks. The line of sight is
// tested only when a target is chosen: a seen part stays seen behind a wall
// while it is within range and arc.

#include "ai/patrol/ScanAreaAI.h"
#include "ai/skeleton/SkeletonBaseAI.h"
#include "core/ObjectProperties.h"

#include <cstdint>

class CAction;
class CNamedList;
class CTextObjectFile;

class CSecurityCameraAI : public CSkeletonBaseAI
{
  DECLARE_PERSISTENT(CSecurityCameraAI)
public:
  enum EState : std::int32_t {
    StateScanning = 0,
    StateTargeting = 1,
    StateAlerting = 2,
  };

  CSecurityCameraAI();
  ~CSecurityCameraAI() override;

  // The legacy key "Vision Cone" gives the arc in degrees.
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  void GetVisionCone(CLayerPart* owner, float& distance, float& angle) override;

  // The nearest fitting part in range, arc and sight; none when there is none.
  CLayerPart* FindTarget(CLayerPart* owner);
  // The bearing of the part's centre from the owner's facing (radians, in
  // [-pi, pi]); 0 without a part.
  float GetTargetBearing(CLayerPart* owner, CLayerPart* part) const;
  // Strictly nearer than "Target/Max Distance".
  bool IsInRange(CLayerPart* owner, CLayerPart* part) const;
  // In range and within half the arc either side of the facing.
  bool IsInView(CLayerPart* owner, CLayerPart* part) const;

  static CNamedList* GetStateList();

  EState GetState() const { return static_cast<EState>(m_state); }
  std::uint32_t GetMaxDistance() const { return m_maxDistance; }
  void SetMaxDistance(std::uint32_t pixels) { m_maxDistance = pixels; }
  float GetVisionArc() const { return m_visionArc; }
  void SetVisionArc(float radians) { m_visionArc = radians; }
  std::uint32_t GetValidTargets() const { return m_validTargets; }
  void SetValidTargets(std::uint32_t categories) { m_validTargets = categories; }
  std::uint32_t GetRequiredFlags() const { return m_requiredFlags; }
  void SetTurning(float degreesPerSecond, float secondsBetweenTurns);
  void SetTimeBeforeAlert(float seconds) { m_timeBeforeAlert = seconds; }
  float GetCurAlertTime() const { return m_curAlertTime; }
  // Each takes the action over.
  void SetSawSomeoneAction(CAction* action);
  void SetAlertAction(CAction* action);
  void SetAllClearAction(CAction* action);
  void SetEndTurnAction(CAction* action);
  CScanAreaAI& GetScanningAI() { return m_scanningAI; }

private:
  // Keeps a target that is still in view, else chooses again.
  void CheckTarget(CLayerPart* owner);
  void RunCameraAction(CLayerPart* owner, const CObjectPtrBase& action, CLayerPart* instigator);
  void AllClear(CLayerPart* owner);

  std::uint32_t m_maxDistance = 300;
  float m_visionArc = 1.5707964f;
  std::uint32_t m_requiredFlags = 0;
  std::uint32_t m_validTargets = 0;
  float m_turningSpeed = 0.0f;
  float m_timeBetweenTurning = 0.0f;
  std::uint8_t m_startOutWaiting = 0;
  std::uint8_t m_startCounterclockwise = 0;
  TObjectPtr<CAction> m_endTurnAction;
  std::uint8_t m_executeEachTurn = 0;
  TObjectPtr<CAction> m_sawSomeoneAction;
  float m_timeBeforeAlert = 3.0f;
  TObjectPtr<CAction> m_alertAction;
  TObjectPtr<CAction> m_allClearAction;
  float m_curAlertTime = 0.0f;
  std::int32_t m_state = StateScanning;
  CScanAreaAI m_scanningAI;
};
