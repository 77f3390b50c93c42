#pragma once
// Text macros of scanner and info texts. "$" followed by a macro name (case
// aside) inserts a name: "$Instigator" and "$Trigger" the "Printable Name" of
// the part's model, "$EntityInstigator" and "$EntityTrigger" the part's own
// name, "$Inventory" the trigger part's items as a list ("a, b, and c"),
// "$Key <COMMAND>" the inputs bound to a game command ("ACTION" and "MOVE"
// name mouse buttons). Blanks after a macro name are swallowed. A "$"
// before any other word is dropped. A block in braces is kept only when it
// begins with "Inventory": the text after that word and one more character
// is expanded in its place; every other block disappears.

#include <string>
#include <string_view>

class CGameContext;
class CLayerPart;

// Appends the expansion of the source to the destination. Parts may be none:
// the macros that need them then insert nothing. The game's controls name
// the keys and mouse buttons; without a game no key has a binding and
// "ACTION" is the left button.
void ExpandTextMacros(const char* source, std::string& destination, CLayerPart* triggerPart, CLayerPart* instigator,
                      CGameContext* game);

// The control command that a "Key" word names (the thirty command words, in
// the order they are tested); -1 when the text begins with none. The length
// of the word is stored in *wordLength.
int FindKeyCommandWord(std::string_view text, std::size_t* wordLength);
