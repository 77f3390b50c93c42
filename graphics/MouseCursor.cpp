/*
 * Animates and draws the cursor sequence held in the shared mouse state. Cursor time counts
 * frames, not seconds; its whole part picks the frame that both drawing and the rectangle query
 * use.
 */
#include "graphics/MouseCursor.h"

#include "core/MouseState.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/Sequence.h"

namespace
{
CFrame* CurrentFrame()
{
  const CMouseState& mouse = GetMouseState();
  const CSequence* cursor = mouse.GetCursor();
  // The negated comparison also rejects a not-a-number time before the cast to unsigned.
  if (cursor == nullptr || !mouse.IsCursorShown() || !(mouse.GetCursorTime() >= 0.0f)) {
    return nullptr;
  }
  return cursor->GetFrame(static_cast<std::uint32_t>(mouse.GetCursorTime()));
}
} // namespace

CSequence* SetMouseCursor(CSequence* cursor)
{
  CMouseState& mouse = GetMouseState();
  CSequence* previous = mouse.SetCursor(cursor);
  const float frames = cursor != nullptr ? static_cast<float>(cursor->GetFrameCount()) : 0.0f;
  // Time 3.5 carries on in a 4-frame cursor but restarts in a 3-frame one; a null cursor always
  // resets it.
  if (!(mouse.GetCursorTime() < frames)) {
    mouse.SetCursorTime(0.0f);
  }
  return previous;
}

void AnimateMouseCursor(float seconds)
{
  CMouseState& mouse = GetMouseState();
  const CSequence* cursor = mouse.GetCursor();
  if (cursor == nullptr || cursor->GetFrameCount() <= 1) {
    return;
  }
  const float time = mouse.GetCursorTime() + cursor->GetFramesPerSecond() * seconds;
  // A damaged rate (negative, not a number) restarts rather than runs backwards.
  const bool inside = time >= 0.0f && time < static_cast<float>(cursor->GetFrameCount());
  // Passing the end drops the overshoot: with 4 frames, 3.8 + 0.5 gives 0, not 0.3.
  mouse.SetCursorTime(inside ? time : 0.0f);
}

void DrawMouseCursor(CFrameInterface* target)
{
  CFrame* frame = CurrentFrame();
  if (target == nullptr || frame == nullptr) {
    return;
  }
  const CMouseState& mouse = GetMouseState();
  // The cursor can't be null here, since CurrentFrame found a frame.
  CBlitter* blitter = mouse.GetCursor()->GetBlitter();
  target->DrawFrame(frame, mouse.x, mouse.y, blitter != nullptr ? blitter : &DefaultBlitter());
}

bool GetMouseCursorRect(CRect& rect)
{
  const CFrame* frame = CurrentFrame();
  if (frame == nullptr) {
    return false;
  }
  CRect bounds;
  frame->GetBounds(bounds);
  const CMouseState& mouse = GetMouseState();
  // Frame bounds are relative to the mouse position; on false, rect stays untouched.
  rect = CRect(bounds.left + mouse.x, bounds.top + mouse.y, bounds.right + mouse.x, bounds.bottom + mouse.y);
  return true;
}
