#pragma once
// GiveSkeletonSubAICopy: what the three actions that replace a sub-AI of an
// enemy's skeleton state machine share. The action keeps its template, so it
// can run again, and every enemy gets a copy of its own.

class CLayerPart;
class CLayerPartAI;
class CSkeletonAI;

using SkeletonSubAISetter = void (CSkeletonAI::*)(CLayerPart* owner, CLayerPartAI* ai);

// Hands a copy of the template to the target's skeleton AI through the setter;
// false when there is no template, no target, no skeleton AI or no copy.
bool GiveSkeletonSubAICopy(const CLayerPartAI* templateAI, CLayerPart* target, SkeletonSubAISetter setter);
