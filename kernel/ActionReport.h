#pragma once
// Reports of errors found while running content (bad target names, circular
// execution, stuck loops). They go to the application's debug-message
// channel, which the game leaves silent; tools and tests may listen. Every
// text taken from content (names, target texts) is an argument of bounded
// formatting, never a format of its own.

class CAction;
class CLayerPart;
class CLayerPartAI;

// The message, then, when any is known, one line of context naming the
// target text, the target part, the trigger part, the trigger AI's class and
// the action's class. Nothing at all unless show is set.
void ReportActionError(const char* message, const char* targetName, const CLayerPart* targetPart,
                       const CLayerPart* triggerPart, const CLayerPartAI* triggerAI, const CAction* action, bool show);
