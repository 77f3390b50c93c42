#pragma once
// COrvanePositionedAction: the base of the game's weapon and item-use
// actions. Running one makes the noise a squad member's use of a weapon
// makes, so enemies hear shots even when the shot then fails; enemies' own
// shots stay silent this way. It also finds the weapon the user has just
// discharged, which the shot actions fire.

#include "entities/actions/PositionedAction.h"

class CGameContext;
class COrvaneWeaponInventoryItem;

class COrvanePositionedAction : public CPositionedAction
{
  DECLARE_PERSISTENT(COrvanePositionedAction)
public:
  // Makes the noise; true.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  float GetNoiseRadius() const { return m_noiseRadius; }
  float GetNoiseTime() const { return m_noiseTime; }

  // Whether the part is a member of the running game's current team; false
  // without a game or its live state.
  static bool IsInCurrentTeam(CGameContext* game, const CLayerPart* part);

protected:
  // A noise of "Noise Radius" lasting "Time" at the user, when the user is a
  // character of the current team and the radius is not 0.
  void MakeNoise(CLayer* layer, CLayerPart* user) const;
  // The weapon item of the definition the user (a character) discharged
  // last: the first item of exactly that game definition, when it is a game
  // weapon; none otherwise.
  static COrvaneWeaponInventoryItem* FindDischargedWeapon(CLayerPart* user);

private:
  float m_noiseRadius = 250.0f;
  float m_noiseTime = 1.0f;
};
