#pragma once
// Switches: animated entities whose model has a switching animation. A switch
// rests in "Idle" (off) or "Switched" (on) and moves between them by playing
// "Switching" (or "Switch") forwards to turn on and backwards to turn off.
// Triggers refuse to fire while their switch moves and flip it afterwards;
// the flip-switch action flips the parts it names.

class CLayerPart;

// Present, animated, and its model has "Switch" or "Switching".
bool IsSwitchPart(CLayerPart* part);
// Present, animated, and resting in "Idle" or "Switched".
bool IsSwitchAtRest(CLayerPart* part);
// Begins the flip of a resting switch: the transition is pushed on the
// entity's behaviour stack and the model's activate sound plays. False when
// the part is no switch at rest, or the behaviour stack refused the push (a
// behaviour that must complete is running): then nothing plays.
bool FlipSwitch(CLayerPart* part);
