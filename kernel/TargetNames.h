#pragma once
// Target names: how a text of an action names the layer parts it acts on.
// The text is a comma-separated list; each piece is a keyword ("$touching",
// "$trigger", "$instigator", or a leading part of one such as "$trig",
// without regard to case), a numbered range ("Guard#1-3#" names Guard1 to
// Guard3) or a part name (compared without regard to case and to blanks at
// the ends). A part is listed once however many pieces name it.

#include <cstdint>

class CAction;
class CClassInfo;
class CLayer;
class CLayerPart;
class CLayerPartAI;
class CObjectPointerList;

// A range naming more parts than this is reported and names nothing: a
// typing slip in a number must not stall the game resolving millions of names.
constexpr std::int64_t kMaximumRangeNames = 1000;

// Empties the list and fills it with every part the text names.
void CollectTargets(CLayer* layer, const char* text, CLayerPart* triggerPart, CLayerPart* instigator,
                    CObjectPointerList& result);
// Adds the parts one piece (of the given length) names.
void ResolveTargetName(CLayer* layer, const char* name, std::uint32_t length, CLayerPart* triggerPart,
                       CLayerPart* instigator, CObjectPointerList& result);
// Adds the parts of a numbered range piece "prefix#first-last#suffix".
void ExpandTargetNameRange(CLayer* layer, const char* name, std::uint32_t length, CObjectPointerList& result);
// The one part the text names; none, with a report when showErrors is set,
// when it names none, several, or one that is not of the required class.
CLayerPart* FindSingleTarget(CLayer* layer, const char* text, CLayerPart* triggerPart, CLayerPart* instigator,
                             CLayerPartAI* triggerAI, CAction* action, bool showErrors,
                             const CClassInfo* requiredClass);
