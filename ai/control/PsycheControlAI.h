#pragma once
// CPsycheControlAI: a squad member's player AI put on an enemy taken over
// with the psyche controller. While it runs, the enemy obeys orders like a
// member: its own state-machine AI is set aside (held here, owned), damage
// done to it also hurts the controller, and when it attacks one of its own
// side it changes sides. Release puts the old AI back, tells it what became
// of the enemy (dead, stunned, or where the controller was), hands a
// player's selection of the enemy back to the controller, gives the enemy
// its categories back and marks this AI done.
//
// Both parts are weak references: this AI listens to each while it holds
// it, and the death of either ends the control.

#include "ai/control/PlayerAI.h"
#include "core/ObjectProperties.h"
#include "core/WeakRef.h"

#include <cstdint>

class CPsycheControlAI : public CPlayerAI
{
  DECLARE_PERSISTENT(CPsycheControlAI)
public:
  // The sub-state of the faction AI an enemy is told it is in.
  static constexpr std::int32_t kStateStun = 14;
  static constexpr std::int32_t kStateDead = 16;
  // The item whose effect the control is; it goes when the control ends.
  static constexpr const char* kControllerItemName = "Psyche Displacement Controller";

  CPsycheControlAI() = default;
  // Deletes an old AI still held and gives a held part its categories back.
  ~CPsycheControlAI() override;

  void Notify(CPersistentObject* sender, const char* text) override;
  void Update(CLayerPart* owner, float step) override;
  // The controller takes the same damage, at most half its maximum hit
  // points; the controlled owner takes it in full.
  float FilterDamage(CLayerPart* owner, float amount, int damageType) override;
  // An owner that damaged a part of its own enemy categories turns: it
  // loses those bits and carries the player and team-member bits.
  void OnOwnerDamagedPart(CLayerPart* owner, CLayerPart* damaged) override;

  // Sets the controlled part's state-machine AI aside, joins the part and
  // hides its vision cone; then remembers the controller.
  void Attach(CLayerPart* controlled, CLayerPart* controller);
  // Ends the control of the part (the controlled part; without one, the part
  // attached to). With the flag the old AI is sent to where the controller
  // is.
  void Release(CLayerPart* part, bool tellOldAIOfController);

  CAIBase* GetOldControlAI() const { return m_oldControlAI.Get(); }
  CLayerPart* GetAttachedTo() const { return m_attachedTo.Get(); }
  CLayerPart* GetWhoControlling() const { return m_whoControlling.Get(); }
  std::uint32_t GetOldFlags() const { return m_oldFlags; }

private:
  // Takes the player and team-member bits off the part and gives it the
  // category bits it had before it turned.
  void RestoreCategories(CLayerPart* part);
  // A controlled part in a player's selection leaves it, and the
  // controller is selected for that player instead.
  void HandSelectionBack(CLayerPart* controlled);
  // Tells the old AI, just put back on the part, what became of the part.
  void TellOldAI(CLayerPart* part, CAIBase* oldAI, bool tellOldAIOfController);

  TObjectPtr<CAIBase> m_oldControlAI;
  TWeakRef<CLayerPart> m_attachedTo{this};
  TWeakRef<CLayerPart> m_whoControlling{this};
  std::uint32_t m_oldFlags = 0;
};
