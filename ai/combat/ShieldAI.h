#pragma once
// CShieldAI: an adaptive shield. Each hit of a damage type raises the
// shield's level for that type (more when the same type hits twice in a
// row); once a level reaches 1 that type is absorbed for good and the
// shimmer (a model sequence drawn over the entity, turned towards every
// contact) plays. A level reached is shared at once with every shield on the
// layer whose part carries all the "Who To Adapt" categories, so a group
// adapts together.
//
// The AI owns the shimmer; the entity in "Who Attached" only lists it among
// its render effects, and the AI takes it out of that list before either of
// them goes.

#include "core/ObjectProperties.h"
#include "core/WeakRef.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CEntityBase;
class CModelRenderEffect;

class CShieldAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CShieldAI)
public:
  CShieldAI() = default;
  ~CShieldAI() override;

  void Notify(CPersistentObject* sender, const char* text) override;
  void Update(CLayerPart* owner, float step) override;
  float FilterDamage(CLayerPart* owner, float amount, int damageType) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;

  // Puts the shimmer into the owner's render effects unless it is there.
  void AttachEffect(CLayerPart* owner);
  // Writes the level into every matching shield of the owner's layer.
  void ShareAdaptation(CLayerPart* owner, float level, int damageType);

  // The level for the damage type; 0 for a type not seen yet.
  float GetAdaptationLevel(int damageType) const;
  std::uint32_t GetAdaptationLevelCount() const { return m_levels.GetCount(); }
  CModelRenderEffect* GetRenderEffect() const;
  CEntityBase* GetWhoAttached() const;

private:
  // The damage-type index the levels are kept under: an index beyond the
  // damage-type list stands for its first entry, as the list's lookups do.
  static int LevelIndex(int damageType);
  // Appends levels of 0 until the index exists.
  void GrowLevels(int index);
  void Detach(bool leaveList);

  TObjectPtr<CModelRenderEffect> m_renderEffect;
  std::uint32_t m_whoToAdapt = 0;
  std::int32_t m_lastDamageType = 0;
  TWeakRef<CEntityBase> m_whoAttached{this};
  TArray<float> m_levels;
};
