#pragma once
// The timing of the team selection's member animations: frame indices of
// looping sequences, and the slightly different speed each team member
// animates at so that the team does not move in step.

// The frame a looping sequence of frameCount frames at rate frames a second
// shows after the seconds: rate x seconds rounded to the nearest whole
// number, wrapped into 0 .. frameCount - 1 (also when negative); -1 for a
// sequence without frames.
int LoopingFrameIndex(float rate, float seconds, int frameCount);

// The rate team entry of count members animates at: the sequence's rate
// plus 2 x entry / count, less 0.1.
float TeamMemberFrameRate(float rate, int entry, int count);
