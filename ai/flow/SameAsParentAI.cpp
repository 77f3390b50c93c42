/*
 * Makes a child entity copy its parent's sequence, facing and frame on each update. The child's
 * own frame is the memory of how far it has followed, so the triggers between it and the parent's
 * frame are fired before it is overwritten. A child that lacks the parent's sequence is hidden
 * until a later update finds one it has.
 */
#include "ai/flow/SameAsParentAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "graphics/RotationSequence.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CSameAsParentAI, 1.0f, CLayerPartAI)

void CSameAsParentAI::DeclareProperties(CPropertyBuilder<CSameAsParentAI>&) {}

bool CSameAsParentAI::Begin(CLayerPart* owner)
{
  if (owner != nullptr) {
    owner->ClearFlags(LayerPartStationary);
  }
  return true;
}

void CSameAsParentAI::Update(CLayerPart* owner, float)
{
  auto* child = dynamic_cast<CEntityAnimated*>(owner);
  auto* parent = owner != nullptr ? dynamic_cast<CEntityAnimated*>(owner->GetParent()) : nullptr;
  if (child == nullptr || parent == nullptr) {
    return;
  }
  if (!child->SetSequence(parent->GetCurrentSequenceName())) {
    child->ClearFlags(LayerPartVisible);
    return;
  }
  child->SetFlags(LayerPartVisible);

  float from = child->GetCurrentFrame();
  const float to = parent->GetCurrentFrame();
  CRotationSequence* sequence = child->GetCurrentSequence();
  if (from > to) {
    // The parent's sequence started again: the child's start triggers run
    // for the child itself before it follows the parent from the start.
    if (sequence != nullptr) {
      sequence->FireTriggersForward(-1.0f, 1.0f, child);
    }
    // Starting below zero brings frame 0 into the range: with the child at 8 and the parent at 2,
    // the range becomes -1 to 2.
    from = -1.0f;
  }
  // Without this, a child already at frame 0 would give the empty range 0 to 0.
  if (to == 0.0f) {
    from = -1.0f;
  }
  if (sequence != nullptr) {
    // Unlike the restart triggers above, these run for the parent.
    sequence->FireTriggersForward(from, to, parent);
  }
  child->SetFacingAngle(parent->GetFacing());
  child->SetCurrentFrame(to);
}
