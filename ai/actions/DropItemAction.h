#pragma once
// CDropItemAction: puts a new part made from a model into the world in front
// of the instigator (a placed mine, a deployed device): named, playing its
// deploy sequence once when it is animated, moved off walls and parts when
// "Try to find a good spot" is set, and taking one item of a definition out
// of the dropper's inventory.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

struct SFloatPair;

class CDropItemAction : public CAction
{
  DECLARE_PERSISTENT(CDropItemAction)
public:
  // Drops "Offset In Front Of" pixels along the instigator's facing; false
  // only without an instigator.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  // --- New virtual operation ---
  // Makes, places and activates the part with its centre on the point; the
  // answer is whether a part was made.
  virtual bool Deploy(CLayer* layer, CLayerPart* dropper, const SFloatPair& point, bool tryToFindSpot);

  int GetModel() const { return m_model; }
  void SetModel(int modelIndex) { m_model = modelIndex; }
  int GetDefinitionToConsume() const { return m_consume; }
  void SetDefinitionToConsume(int definition) { m_consume = definition; }
  const char* GetNewName() const { return m_newName.Get(); }
  void SetNewName(const char* name) { m_newName.Set(name); }
  int GetDeploySequence() const { return m_deploySequence; }
  void SetDeploySequence(int sequence) { m_deploySequence = sequence; }
  float GetOffsetInFrontOf() const { return m_offset; }
  void SetOffsetInFrontOf(float offset) { m_offset = offset; }
  bool TriesToFindSpot() const { return m_tryToFindSpot != 0; }
  void SetTryToFindSpot(bool tries) { m_tryToFindSpot = tries ? 1 : 0; }

  // The most candidate spots tried around the drop point, 2 pixels further
  // out each time.
  static constexpr int kSpotTries = 30;
  static constexpr float kSpotRadiusStep = 2.0f;

private:
  void PlayDeploySequence(CLayerPart* part) const;
  // Whether a spot near the point is free for the tester's shape and
  // reachable from the centre without hitting anything.
  static bool FindGoodSpot(CLayer* layer, CLayerPart* tester, const SFloatPair& point, const SFloatPair& centre);
  static bool IsSpotFree(CLayer* layer, CLayerPart* tester, const SFloatPair& candidate, const SFloatPair& centre);

  std::int32_t m_model = 0;
  std::int32_t m_consume = 0;
  COwnedText m_newName;
  std::int32_t m_deploySequence = 0;
  float m_offset = 15.0f;
  std::uint8_t m_tryToFindSpot = 1;
};
