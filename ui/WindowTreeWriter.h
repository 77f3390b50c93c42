#pragma once
// The window tree described as text for tools that drive the program from
// outside (an explorer that plays it as a player would): every window, one a
// line, with what a player could see of it and press. A line reads
//
//   window <depth> <class> shown=<0|1> enabled=<0|1> drawn=<0|1> modal=<0|1>
//          rect=<left>,<top>,<right>,<bottom> clip=<left>,<top>,<right>,<bottom>
//          text-left=<pixels> text-width=<pixels> text=<text>
//
// (one line), the root at depth 0 and each window's children after it, the
// frontmost first. rect is the absolute rectangle and clip the part of it the
// ancestors leave; drawn says whether the window has been drawn since it was
// made. The text is the caption a player reads: a menu button's label, else
// the window's text; text-width is its widest line in the font it is drawn in
// (0 without text or font) and text-left where a button starts it in the
// window (0 for other windows). The text ends the line, its line
// breaks written as "\n".

#include <cstdint>
#include <string>

class CJWindow;

class CWindowTreeWriter
{
public:
  static std::string Describe(const CJWindow& root);
  // Appends "step <step>", the lines the caller adds about the program (each
  // ending in a line break), the description and an empty line to the file;
  // false when it cannot be written.
  static bool Append(const std::string& path, std::int64_t step, const CJWindow& root,
                     const std::string& programLines = std::string());

private:
  static void DescribeWindow(const CJWindow& window, int depth, std::string& text);
};
