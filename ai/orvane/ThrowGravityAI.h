#pragma once
// CThrowGravityAI: the flight of a thrown object. It falls and bounces as
// any gravity particle; landing in water or in a pit runs the action set for
// it (a grenade that drowns, a device that is lost).

#include "ai/particles/GravityParticleAI.h"
#include "core/ObjectProperties.h"

#include <cstdint>

class CAction;

class CThrowGravityAI : public CGravityParticleAI
{
  DECLARE_PERSISTENT(CThrowGravityAI)
public:
  // The default "Bounce Sound" of a thrown object.
  static constexpr const char* kBounceSoundName = "Error.wav";

  CThrowGravityAI();
  ~CThrowGravityAI() override;

  // The base's defaults, with its own bounce sound.
  void ResetProperties() override;

  // The bounce, then the water or pit action for the ground under the owner.
  void OnGroundContact(CLayerPart* owner) override;

  CAction* GetHitWaterAction() const;
  CAction* GetHitPitAction() const;
  // Each takes the action over.
  void SetHitWaterAction(CAction* action);
  void SetHitPitAction(CAction* action);

  // The category bits of "Obstacle Water" and "Obstacle Pit", looked up once
  // (a missing category is fatal); the engine's reset forgets them.
  static std::uint32_t GetWaterCategoryMask();
  static std::uint32_t GetPitCategoryMask();

private:
  // Runs the action when a part of the category lies under the owner's
  // centre; true when it ran.
  bool RunOnGround(CLayerPart* owner, const TObjectPtr<CAction>& action, std::uint32_t category);

  TObjectPtr<CAction> m_hitWaterAction;
  TObjectPtr<CAction> m_hitPitAction;
};
