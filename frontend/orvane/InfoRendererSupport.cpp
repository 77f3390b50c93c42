/*
 * Gives the info-bar renderers table lookups that turn a bad index or name into a fallback, choice
 * properties over the same tables, and the making and removal of bar buttons. Font lookups fall
 * back to the first font, but the frame lookup falls back to null, since frame 0 means none. A
 * button from AddMenuButton is released through RemoveWindow, which also takes it out of the bar.
 */
#include "frontend/orvane/InfoRendererSupport.h"

#include "core/FloatConversion.h"
#include "core/LocalizedTextTable.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "ui/JMenuButton.h"

#include <string>

namespace InfoRenderer
{
namespace
{
// The choice properties take a function returning CNamedList*, so this and the next two helpers
// adapt the typed table getters to that form.
CNamedList* FontList()
{
  return &GetFontTable();
}

CNamedList* SequenceList()
{
  return &GetSequenceTable();
}

CNamedList* InterfaceFrameList()
{
  return &GetInterfaceFrameTable();
}
} // namespace

CEnumProperty* FontChoice(const char* name, const CFieldAccess& access, const char* defaultName)
{
  auto* choice = new CIndexEnumProperty(name, access, 4, &FontList, 1, true, defaultName);
  choice->SetDefaultMayBeMissing(true);
  return choice;
}

CEnumProperty* SequenceChoice(const char* name, const CFieldAccess& access)
{
  return new CIndexEnumProperty(name, access, 4, &SequenceList, 1, true);
}

CEnumProperty* InterfaceFrameChoice(const char* name, const CFieldAccess& access)
{
  return new CIndexEnumProperty(name, access, 4, &InterfaceFrameList, 1, true);
}

CFont* FontAt(int index)
{
  CFontTable& fonts = GetFontTable();
  // The fallback to entry 0 needs at least one font, so the empty table is handled first.
  if (fonts.GetEntryCount() == 0) {
    return nullptr;
  }
  // With three fonts, index 2 gives font 2, while -1 and 5 both give font 0.
  return fonts.GetFont(index >= 0 && index < fonts.GetEntryCount() ? index : 0);
}

CFont* FontNamed(const char* name)
{
  return GetFontTable().FindFontOrFirst(name);
}

int FontIndexOf(const char* name)
{
  const int index = GetFontTable().Find(name);
  // Find reports a missing name as a negative index, which must not reach the callers.
  return index >= 0 ? index : 0;
}

CFrame* InterfaceFrameAt(int index)
{
  CInterfaceFrameTable& frames = GetInterfaceFrameTable();
  // With four entries, 1 to 3 are looked up; -1, 0 and 4 give null, and so does an entry that is
  // not a CFrame.
  return index > 0 && index < frames.GetEntryCount() ? dynamic_cast<CFrame*>(frames.GetEntry(index)) : nullptr;
}

// A charge of 45 gives 0.45 and one of 130 gives 1. An item whose definition is of another kind
// counts as 0, whatever its charge.
float InfoItemChargeFraction()
{
  const auto* item = InfoItemAs<COrvaneInventoryItem>();
  if (item == nullptr || dynamic_cast<const COrvaneInventoryItemDefinition*>(item->GetDefinition()) == nullptr) {
    return 0.0f;
  }
  // The store may run below 0 and a broken one may hold anything.
  return ClampUnit(item->GetCharge() * 0.01f);
}

void DrawWrapped(CFont* font, CFrameInterface* target, int x, int y, const char* text, int width, int spacing)
{
  if (font != nullptr && target != nullptr && text != nullptr && *text != '\0') {
    font->DrawWrapped(target, x, y, text, width, spacing);
  }
}

CJMenuButton* AddMenuButton(CInfoBarWindow* bar, const char* group, const char* caption, SIntPair position,
                            const char* label, SIntPair labelPosition, int fontIndex)
{
  // A std::string must not be built from null, so a null caption becomes empty. The caption "Exit"
  // leads to the frames "Exit Default", "Exit Hover", "Exit Press" and "Exit Disable".
  const std::string name(caption != nullptr ? caption : "");
  CJMenuButton* button = CreatePictureButton(group, (name + " Default").c_str());
  button->SetHoverImage(FindInterfaceFrame(group, (name + " Hover").c_str()));
  button->SetPressedImage(FindInterfaceFrame(group, (name + " Press").c_str()));
  button->SetDisabledImage(FindInterfaceFrame(group, (name + " Disable").c_str()));
  // The size comes from the button itself, so this must follow its creation: a 64 by 16 button at
  // (10, 20) gets the rectangle (10, 20, 74, 36).
  button->SetRect(CRect(position.x, position.y, position.x + button->GetWidth(), position.y + button->GetHeight()));
  button->SetLabel(Translate(label != nullptr ? label : ""), labelPosition.x, labelPosition.y, FontAt(fontIndex), 1,
                   -1);
  if (bar != nullptr) {
    bar->AddRendererButton(button);
  }
  return button;
}

void RemoveWindow(CInfoBarWindow* bar, CJWindow* window)
{
  if (window == nullptr) {
    return;
  }
  // The bar must let go of the window before it is deleted, or it would be left with a dangling
  // pointer. Without a bar the window is still deleted.
  if (bar != nullptr) {
    bar->RemoveRendererButton(window);
  }
  delete window;
}
} // namespace InfoRenderer
