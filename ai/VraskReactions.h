#pragma once
// Reactions that several faction AI states share: where to look after a call
// to investigate or to go somewhere, and whom to turn on after a hit.

#include <cstdint>

class CDamagedMessage;
class CLayerPart;
class CVraskAI;
struct SFloatPair;

namespace VraskReactions
{
// Looks towards the point and forgets any body that drew the owner's notice.
void PointReaction(CVraskAI& ai, CLayerPart* owner, const SFloatPair& point);
// Takes the attacking character as the target; false (nothing done) when
// there is none, it is the owner itself, a body, an ally, or the AI does not
// answer hits.
bool DamageReaction(CVraskAI& ai, CLayerPart* owner, const CDamagedMessage& message, std::int32_t fromState);
} // namespace VraskReactions
