/*
 * Gives start shapes their empty default behaviour and the projection their debug outlines share.
 * DrawLocalLine sends both ends through ToScreen, which lets the emitter turn them just as it
 * turns real start offsets. Both need a non-null emitter, and drawing needs a frame.
 */
#include "ai/particles/ParticleStartPositionType.h"

#include "ai/particles/ParticleSystemAI.h"
#include "core/PropertyBuilder.h"
#include "graphics/FrameInterface.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CParticleStartPositionType, 1.0f, CPersistentObject)

void CParticleStartPositionType::DeclareProperties(CPropertyBuilder<CParticleStartPositionType>&) {}

void CParticleStartPositionType::DrawDebug(CLayerPart*, CFrameInterface*, CParticleSystemAI*, const SVector3&) {}
void CParticleStartPositionType::Advance(float) {}
void CParticleStartPositionType::Reset(CLayerPart*) {}

void CParticleStartPositionType::ToScreen(float& screenX, float& screenY, CLayerPart* owner, CParticleSystemAI* emitter,
                                          const SVector3& origin, const SVector3& local)
{
  const SVector3 turned = emitter->OrientVector(owner, local, emitter->GetFaceValue(), emitter->GetTrajectoryValue());
  screenX = origin.x + turned.x;
  // Screen y grows downwards, so height is subtracted, and only the turned offset is
  // foreshortened. With no tilt or turn, local (0, 0, 10) at origin (100, 200, 5) lands at y = 200
  // - 15 = 185.
  screenY = origin.y + turned.y * CLayerPart::kInverseVerticalFactor - (origin.z + turned.z);
}

void CParticleStartPositionType::DrawLocalLine(CFrameInterface* frame, CLayerPart* owner, CParticleSystemAI* emitter,
                                               const SVector3& origin, const SVector3& from, const SVector3& to,
                                               const CColor& colour)
{
  float x1 = 0.0f;
  float y1 = 0.0f;
  float x2 = 0.0f;
  float y2 = 0.0f;
  ToScreen(x1, y1, owner, emitter, origin, from);
  ToScreen(x2, y2, owner, emitter, origin, to);
  frame->DrawLineAntialiased(x1, y1, x2, y2, &colour);
}
