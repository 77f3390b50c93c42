#pragma once
// Uses what a reader accepted as the game would: a frame is drawn at the
// corners and middle of a small screen with the blitters loaded frames are
// drawn with, and asked for every pixel, so that a frame whose header and
// pixels disagree is found.

class CFrame;
class CSequence;

void ExerciseFrame(CFrame& frame);
void ExerciseSequence(CSequence& sequence);
// Makes the screen depth that picks cache files and load steps (16 bits).
void UseScreenDepth16();
