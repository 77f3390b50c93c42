/*
 * Turns a noticed point or a hit into changes on the AI and its owner: where to aim, and for a hit
 * whom to target.
 */
#include "ai/VraskReactions.h"

#include "ai/DamagedMessage.h"
#include "ai/VraskAI.h"
#include "core/StringUtil.h"
#include "entities/EntityBase.h"
#include "world/LayerPart.h"

namespace VraskReactions
{
void PointReaction(CVraskAI& ai, CLayerPart* owner, const SFloatPair& point)
{
  if (owner != nullptr) {
    owner->SetTargetingPoint(point);
  }
  ai.SetHadTarget(true);
  ai.SetSawDeadBody(false);
}

bool DamageReaction(CVraskAI& ai, CLayerPart* owner, const CDamagedMessage& message, std::int32_t fromState)
{
  CLayerPart* attacker = message.GetAttacker();
  if (attacker == nullptr || owner == nullptr || attacker == owner || !ai.TargetsIfHit()) {
    return false;
  }
  const auto* entity = dynamic_cast<const CEntityBase*>(attacker);
  // An attacker that is not a CEntityBase has no sequence to check and goes on as a possible
  // target.
  const char* sequence = entity != nullptr ? entity->GetCurrentSequenceName() : nullptr;
  if (sequence != nullptr && EqualsNoCase(sequence, "Dead")) {
    return false;
  }
  // One shared bit among the low 16 rules the attacker out: 0x0001 and 0x0003 do, 0x0001 and
  // 0x0002 do not.
  if ((attacker->GetFlags() & owner->GetFlags() & 0xFFFFu) != 0) {
    return false;
  }
  SFloatPair centre;
  attacker->GetCenter(centre);
  owner->SetTargetingPoint(centre);
  ai.SetTarget(owner, attacker, fromState);
  return true;
}
} // namespace VraskReactions
