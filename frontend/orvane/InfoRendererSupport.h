#pragma once
// What the info-bar renderers share: their property kinds (fonts, sequences
// and interface frames chosen by name from their tables), the info item as
// the kind a renderer expects, its charge level, the fonts they draw with,
// word-wrapped text, and the menu buttons they add to the bar.

#include "core/ScalarProperties.h"
#include "frontend/hooks/InfoBarGame.h"

#include <string>

class CEnumProperty;
class CFieldAccess;
class CFont;
class CFrame;
class CFrameInterface;
class CInfoBarWindow;
class CJMenuButton;
class CJWindow;
class CSequence;

namespace InfoRenderer
{
// A font of the font table, stored as its index and written as its name;
// a default name the table lacks gives the first font.
CEnumProperty* FontChoice(const char* name, const CFieldAccess& access, const char* defaultName);
// A sequence of the sequence table; entry 0 (or an empty name) is none.
CEnumProperty* SequenceChoice(const char* name, const CFieldAccess& access);
// An interface frame ("<group>/<name>"); entry 0 is none.
CEnumProperty* InterfaceFrameChoice(const char* name, const CFieldAccess& access);

// The font at the index; the first font for an index outside the table.
CFont* FontAt(int index);
CFont* FontNamed(const char* name);
// The interface frame at the index; none for 0 or outside the table.
CFrame* InterfaceFrameAt(int index);
// The index of a font name; 0 when the table lacks it.
int FontIndexOf(const char* name);

// The game's info item when it is of the class (or derived from it); none otherwise.
template <class Item> Item* InfoItemAs()
{
  CInfoBarGame* game = GetInfoBarGame();
  return game != nullptr ? dynamic_cast<Item*>(game->GetInfoItem()) : nullptr;
}
// The info item's charge level as a fraction, kept to 0..1: its level in
// percent when it is a game item with a game definition, else 0.
float InfoItemChargeFraction();

// The number of wrapped lines of the text at the width, and the lines
// themselves drawn from (x, y), each the font's height plus the spacing
// below the last.
void DrawWrapped(CFont* font, CFrameInterface* target, int x, int y, const char* text, int width, int spacing);

// A menu button over the interface frames "<group>/<caption> Default",
// " Hover", " Press" and " Disable", at the point of the bar, labelled with
// the translated text centred at the label point (from the button's corner)
// in the font; added to the bar.
CJMenuButton* AddMenuButton(CInfoBarWindow* bar, const char* group, const char* caption, SIntPair position,
                            const char* label, SIntPair labelPosition, int fontIndex);
// Takes the button out of the bar and deletes it; the pointer is cleared.
template <class Button> void RemoveButton(CInfoBarWindow* bar, Button*& button);
void RemoveWindow(CInfoBarWindow* bar, CJWindow* window);

template <class Button> void RemoveButton(CInfoBarWindow* bar, Button*& button)
{
  RemoveWindow(bar, button);
  button = nullptr;
}
} // namespace InfoRenderer
