#pragma once
// StepTurnSequence: plays an entity's current sequence on while it turns in
// place, at the sequence's own rate, firing the triggers it passes and
// starting the rotation over at its end (a frame still outside it starts at
// 0). An entity without a sequence is left as it is.

class CEntityAnimated;

void StepTurnSequence(CEntityAnimated* entity, float step);
