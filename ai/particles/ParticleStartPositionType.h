#pragma once
// CParticleStartPositionType: where around an emitter's origin a particle
// starts. Shapes work in the emitter's local frame (+x the emission axis, y
// across it on the ground, z up); the emitter turns their offsets into the
// map. The abstract base also holds what the shapes' debug outlines share.

#include "core/PersistentObject.h"
#include "entities/Vector3.h"

class CColor;
class CFrameInterface;
class CLayerPart;
class CParticleSystemAI;

class CParticleStartPositionType : public CPersistentObject
{
  DECLARE_PERSISTENT(CParticleStartPositionType)
public:
  // --- New virtual operations, in slot order ---
  // The outline of the shape at the emitter's origin; nothing by default.
  virtual void DrawDebug(CLayerPart* owner, CFrameInterface* frame, CParticleSystemAI* emitter, const SVector3& origin);
  // The start offset of one particle flying along the unit direction.
  virtual void GetStartOffset(SVector3& offset, const SVector3& direction) = 0;
  virtual float GetYToXRatio() const { return 1.0f; }
  // The shape's envelopes, in field order.
  virtual void Advance(float step);
  virtual void Reset(CLayerPart* owner);

  // A point of the local frame as the debug view shows it: turned by the
  // emitter, its ground offset foreshortened, at the origin, lifted by its
  // height.
  static void ToScreen(float& screenX, float& screenY, CLayerPart* owner, CParticleSystemAI* emitter,
                       const SVector3& origin, const SVector3& local);
  // A line between two local points, drawn as ToScreen places them.
  static void DrawLocalLine(CFrameInterface* frame, CLayerPart* owner, CParticleSystemAI* emitter,
                            const SVector3& origin, const SVector3& from, const SVector3& to, const CColor& colour);
};
