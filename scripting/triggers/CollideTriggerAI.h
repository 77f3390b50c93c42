#pragma once
// CollideTriggerAI (registered without the leading C): runs "Action" when an
// accepted part bumps into its owner, and "Action for Failed Retrigger"
// instead while the retrigger lock of the last firing holds. Parts that pass
// through the owner never count.

#include "core/ObjectProperties.h"
#include "scripting/triggers/TriggerAI.h"

class CAction;
class CNamedList;

class CollideTriggerAI : public CTriggerAI
{
  DECLARE_PERSISTENT(CollideTriggerAI)
public:
  enum ERetriggerFor : std::int32_t { RetriggerForEachObject = 0, RetriggerForAllObjects = 1 };

  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // "Retrigger Disallow Time For": "Each Object", "All Objects".
  static CNamedList* GetRetriggerForList();

  void SetAction(CAction* action);
  void SetFailedRetriggerAction(CAction* action);
  void SetDisallowRetrigger(float seconds) { m_disallowRetrigger = seconds; }
  float GetLastTriggerTime() const { return m_lastTriggerTime; }
  bool HasContactMarker() const { return m_contactMarker != 0; }

private:
  bool IsLocked(float now) const;

  TObjectPtr<CAction> m_action;
  float m_disallowRetrigger = 0.5f;
  float m_lastTriggerTime = 0.0f;
  // Stored for the maps that set it; the lock is shared by every part whatever it says.
  std::int32_t m_retriggerFor = RetriggerForAllObjects;
  TObjectPtr<CAction> m_failedRetriggerAction;
  // Shown (and cleared) by the debug drawing; not saved.
  std::uint8_t m_contactMarker = 0;
};
