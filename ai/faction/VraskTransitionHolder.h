#pragma once
// CVraskTransitionHolder: the designer's transitions of one faction AI, kept
// in their own object so that the AI saves them as one property.

#include "ai/faction/VraskTransition.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CAction;
class CLayerPart;
class CVraskAI;

class CVraskTransitionHolder : public CPersistentObject
{
  DECLARE_PERSISTENT(CVraskTransitionHolder)
public:
  // Runs the actions of the matching transitions, in array order.
  void Fire(CLayerPart* owner, std::int32_t from, std::int32_t to, CLayerPart* instigator, CVraskAI* factionAI);
  // Re-arms the "Once Per New Target" transitions.
  void RearmPerTarget();

  // Appends a transition (taking the action); the reference holds until the
  // next append.
  CVraskTransition& Add(CVraskTransition::ETrigger trigger, std::int32_t from, std::int32_t to, CAction* action);
  std::uint32_t GetCount() const { return m_transitions.GetCount(); }
  CVraskTransition& Get(std::uint32_t index) const { return m_transitions[index]; }

private:
  TObjectArray<CVraskTransition> m_transitions;
};
