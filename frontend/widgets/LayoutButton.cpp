/*
 * Builds a screen's buttons from a caption and an optional layout record. The caption without its
 * '&' names the picture, while the label is the record's text or, failing that, the caption
 * itself. The label's '&' then gives the accelerator.
 */
#include "frontend/widgets/LayoutButton.h"

#include "core/LocalizedTextTable.h"
#include "frontend/orvane/MenuButton.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "graphics/Font.h"
#include "ui/JMenuButton.h"

#include <cctype>
#include <cstring>
#include <string>

namespace
{
std::string WithoutAmpersand(const char* caption)
{
  std::string plain;
  for (const char* c = caption; *c != '\0'; ++c) {
    if (*c != '&') {
      plain += *c;
    }
  }
  return plain;
}
} // namespace

int AcceleratorOf(const char* caption)
{
  const char* mark = caption != nullptr ? std::strchr(caption, '&') : nullptr;
  // An '&' that ends the caption marks no letter. "E&xit" yields 'X', and "Exit&" yields -1.
  if (mark == nullptr || mark[1] == '\0') {
    return -1;
  }
  // The cast keeps a char above 127 from reaching toupper as a negative value, which is undefined.
  return std::toupper(static_cast<unsigned char>(mark[1]));
}

CJMenuButton* AddLayoutButton(CJWindow* parent, const char* group, const char* caption, const SMenuButton* record,
                              int justification)
{
  const std::string images = WithoutAmpersand(caption);
  auto* button = new CJMenuButton(FindInterfaceFrame(group, (images + " Default").c_str()), nullptr);
  // The accelerator is read from whichever label is chosen here, before translation, so a record
  // text without '&' gives none even when the caption has one.
  const char* label = record != nullptr && record->text.GetText()[0] != '\0' ? record->text.GetText() : caption;
  CFont* font = record != nullptr ? GetFontTable().GetFont(record->font) : nullptr;
  const int textX = record != nullptr ? record->textPos.x : 0;
  const int textY = record != nullptr ? record->textPos.y : 0;
  button->SetLabel(Translate(label), textX, textY, font, justification, AcceleratorOf(label));
  parent->AddChild(button, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  if (record != nullptr) {
    button->MoveTo(record->pos.x, record->pos.y);
  }
  return button;
}
