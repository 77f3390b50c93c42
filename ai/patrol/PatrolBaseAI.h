#pragma once
// CPatrolBaseAI: the role by which state machines and scripted actions hold
// the AI that keeps an idle character busy (wandering, walking a path,
// following a leader, guarding, sweeping). It adds nothing; data can require
// it. The free functions are the steps the patrol and investigate AIs share.

#include "kernel/LayerPartAI.h"

class CClassInfo;

class CPatrolBaseAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CPatrolBaseAI)
};

namespace Patrol
{
// Map distances count vertical differences this many times; circles on the
// map are drawn and sampled flattened by its inverse.
constexpr float kVerticalFactor = 1.4029851f;
constexpr float kVerticalScale = 0.712766f;
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831855f;

// A walker among the owners is set to walk (not run or crouch).
void SetWalkingSpeed(CLayerPart* owner);
// The one part a target name of the AI names: the AI's trigger part (or the
// owner) is "$Trigger", its instigator (or the owner) "$Instigator"; a name
// that names none or several is reported.
CLayerPart* ResolveTargetName(CAIBase* ai, CLayerPart* owner, const char* name, const CClassInfo* requiredClass);
// An x-y outline square of the half size around the point.
void DrawSquare(CFrameInterface* frame, const SFloatPair& centre, float halfSize, const CColor& colour);
// Two lines of the length crossing at the point.
void DrawCross(CFrameInterface* frame, const SFloatPair& centre, float size, const CColor& colour);
} // namespace Patrol
