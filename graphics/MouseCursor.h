#pragma once
// The cursor the game draws itself: the mouse state's sequence
// (core/MouseState.h), animated on the game's steps and drawn at the pointer.
// These live in graphics because the mouse state, below it, cannot read a
// sequence's frames.

class CFrameInterface;
class CSequence;
struct CRect;

// Stores the new sequence and answers the old one. The animation goes on
// where it was when the new sequence has that many frames, else restarts.
CSequence* SetMouseCursor(CSequence* cursor);
// Advances the animation by the sequence's frames per second; a sequence of
// one frame does not animate, and reaching the end restarts at frame 0 (the
// fraction is not carried over).
void AnimateMouseCursor(float seconds);
// While the cursor is shown, draws its current frame whole at the pointer
// with the sequence's blitter (the frame's bounds put its hot spot there). A
// frame the sequence lacks draws nothing.
void DrawMouseCursor(CFrameInterface* target);
// The screen rectangle of the current frame; false when nothing is drawn.
bool GetMouseCursorRect(CRect& rect);
