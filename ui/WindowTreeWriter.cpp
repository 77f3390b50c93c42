/*
 * Turns a window tree into text and appends it to a file. Append calls Describe, which starts
 * DescribeWindow at the root; that writes the window's line and then calls itself for each child,
 * so a parent stands before its descendants. For each line CaptionOf finds the text, its left edge
 * and its width, telling the kinds of button apart by dynamic casts.
 */
#include "ui/WindowTreeWriter.h"

#include "graphics/Font.h"
#include "ui/JFadeTextButton.h"
#include "ui/JMenuButton.h"
#include "ui/JPushButton.h"
#include "ui/JSwitchButton.h"
#include "ui/JWindow.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

namespace
{

std::string ClassNameOf(const CJWindow& window)
{
  // Through the reference, typeid gives the class of the actual object, not CJWindow.
  const char* mangled = typeid(window).name();
  int status = 0;
  // The demangled name is allocated with malloc, so it must be released with free, not delete.
  std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                       &std::free);
  // When demangling fails, the raw name is used, so the class field is still filled.
  return status == 0 && readable != nullptr ? std::string(readable.get()) : std::string(mangled);
}

std::string RectText(const CRect& rect)
{
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

// One line a window: its line breaks are written out.
std::string OneLine(const char* text)
{
  std::string line;
  for (const char* character = text; *character != '\0'; ++character) {
    // A carriage return is dropped, so a CR LF pair comes out as a single written "\n".
    if (*character == '\n') {
      line += "\\n";
    } else if (*character != '\r') {
      line += *character;
    }
  }
  return line;
}

// Where a push button draws its text, unpressed (see the Draw and
// DrawCaption of the kinds): a switch right of its box, a fading caption
// moved by its offset.
int PushButtonCaptionLeft(const CJPushButton& button, int width)
{
  // Tested first because a switch's caption depends on neither justification nor margin.
  if (const auto* switchButton = dynamic_cast<const CJSwitchButton*>(&button)) {
    return switchButton->GetBoxSize();
  }
  const auto* fading = dynamic_cast<const CJFadeTextButton*>(&button);
  const int offset = fading != nullptr ? fading->GetCaptionOffsetX() : 0;
  // With a button 100 wide, a margin of 4, a caption 41 wide and no offset: left gives 5, right
  // 100 - 4 - 1 - 41 = 54, centred 50 - 20 = 30. The two halves are rounded down separately, so
  // (100 - 41) / 2 would give 29 instead.
  switch (button.GetJustification()) {
  case CJPushButton::kJustifyLeft:
    return button.GetTextMargin() + 1 + offset;
  case CJPushButton::kJustifyRight:
    return button.GetWidth() - button.GetTextMargin() - 1 - width + offset;
  default:
    return button.GetWidth() / 2 - width / 2 + offset;
  }
}

// What a player reads on the window, where it starts and how wide it is.
struct SCaption {
  std::string text;
  int left = 0;
  int width = 0;
};

SCaption CaptionOf(const CJWindow& window)
{
  SCaption caption;
  // A menu button has its own label, font and origin, so it is handled before the general case,
  // which reads the window's text and font.
  if (const auto* menuButton = dynamic_cast<const CJMenuButton*>(&window)) {
    caption.text = menuButton->GetLabel();
    const CFont* font = menuButton->GetCaptionFont();
    caption.width = font != nullptr && !caption.text.empty() ? font->GetMaxLineWidth(caption.text.c_str()) : 0;
    caption.left = menuButton->GetCaptionOrigin().x;
    return caption;
  }
  caption.text = window.GetText() != nullptr ? window.GetText() : "";
  const CFont* font = window.GetFont();
  caption.width = font != nullptr && !caption.text.empty() ? font->GetMaxLineWidth(caption.text.c_str()) : 0;
  if (const auto* button = dynamic_cast<const CJPushButton*>(&window)) {
    // Comes after the width, which the right and centred positions need. Windows that are no push
    // button keep 0.
    caption.left = PushButtonCaptionLeft(*button, caption.width);
  }
  return caption;
}

const char* Flag(bool set)
{
  return set ? "1" : "0";
}

} // namespace

std::string CWindowTreeWriter::Describe(const CJWindow& root)
{
  std::string text;
  DescribeWindow(root, 0, text);
  return text;
}

void CWindowTreeWriter::DescribeWindow(const CJWindow& window, int depth, std::string& text)
{
  const SCaption caption = CaptionOf(window);
  // The text goes last because it may itself contain spaces, which separate the fields before it.
  text += "window " + std::to_string(depth) + " " + ClassNameOf(window) + " shown=" + Flag(window.IsShown()) +
          " enabled=" + Flag(window.IsEnabled()) + " drawn=" + Flag(window.HasBeenDrawn()) +
          " modal=" + Flag(window.IsModal()) + " rect=" + RectText(window.GetAbsoluteRect()) +
          " clip=" + RectText(window.GetClippedRect()) + " text-left=" + std::to_string(caption.left) +
          " text-width=" + std::to_string(caption.width) + " text=" + OneLine(caption.text.c_str()) + "\n";
  for (const CJWindow* child : window.GetChildren()) {
    DescribeWindow(*child, depth + 1, text);
  }
}

bool CWindowTreeWriter::Append(const std::string& path, std::int64_t step, const CJWindow& root,
                               const std::string& programLines)
{
  // Append mode keeps the steps already written; binary mode keeps each line break a single "\n"
  // on every platform.
  std::ofstream file(path, std::ios::binary | std::ios::app);
  // The description already ends in a line break, so the last one makes the empty line between
  // steps.
  file << "step " << step << "\n" << programLines << Describe(root) << "\n";
  // Flushed before the state is read, so that a failed write of buffered text also gives false.
  file.flush();
  return static_cast<bool>(file);
}
