#pragma once
// CEntityBehaviorIdle: keeps a standing or crouching entity in its idle
// sequence for a number of seconds and now and then plays a fidget once. Each
// behaviour plays at a slightly random rate from a random frame, so that a
// group does not breathe in step.

#include "core/ObjectProperties.h"
#include "entities/EntityBehaviorWait.h"
#include "entities/FidgetSettings.h"

#include <cstdint>

class CEntityBehaviorIdle : public CEntityBehaviorWait
{
  DECLARE_PERSISTENT(CEntityBehaviorIdle)
public:
  bool Begin(CEntityAnimated* entity) override;
  bool Update(float step, CEntityAnimated* entity) override;

  // "IdleCrouch" for a crouching walker whose model has it, else "Idle"; the
  // matching fidget while the behaviour (when given) fidgets.
  static const char* GetSequenceName(CEntityAnimated* entity, const CEntityBehaviorIdle* idle);
  // Puts the entity into its idle (or fidget) sequence at play ratio 1; the
  // first set-up also draws the timer, the start frame and the rate. False
  // when the model lacks the sequence.
  bool Setup(CEntityAnimated* entity, bool first);

  bool IsFidgeting() const { return m_fidgeting != 0; }
  float GetTimeUntilNextFidget() const { return m_timeUntilNextFidget; }
  void SetTimeUntilNextFidget(float seconds) { m_timeUntilNextFidget = seconds; }
  float GetRateFactor() const { return m_rateFactor; }
  void SetRateFactor(float factor) { m_rateFactor = factor; }
  int GetMoveMode() const { return m_moveMode; }
  // Takes the settings over (none: the model's apply).
  void SetOverrideSettings(CFidgetSettings* settings);

private:
  // The behaviour's own settings, else the model's; none when neither.
  const CFidgetSettings* SettingsFor(CEntityAnimated* entity) const;
  void StartFidget(CEntityAnimated* entity);
  // Ends a fidget that played through: back to idle at the frame it ran past
  // the end.
  void EndFidget(CEntityAnimated* entity, float from, float to, float frames);

  std::int32_t m_moveMode = 0;
  std::uint8_t m_fidgeting = 0;
  float m_timeUntilNextFidget = 0.0f;
  TObjectPtr<CFidgetSettings> m_overrideSettings;
  float m_rateFactor = 1.0f;
};

// An idle behaviour of the seconds; none when the entity's model lacks its
// idle sequence.
CEntityBehavior* CreateIdleBehavior(CEntityAnimated* entity, float seconds);

// The move mode of a walking entity (0 walk, 1 run, 2 crouch); false for
// any other entity.
bool GetWalkingMoveMode(const CEntityAnimated* entity, int& mode);
