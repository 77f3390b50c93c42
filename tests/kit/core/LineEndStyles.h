#pragma once
// Text fixtures in every line-end style a file may come in: the game's own
// CR LF, an editor's LF, a bare CR, and the three mixed in one file (each
// mixed style starts the cycle at another end, so that every line meets every
// kind in one of them).

#include <string>
#include <string_view>
#include <vector>

struct SLineEndStyle {
  const char* title;
  // The line ends given in turn, line after line.
  std::vector<const char*> cycle;
};

inline const std::vector<SLineEndStyle>& AllLineEndStyles()
{
  static const std::vector<SLineEndStyle> styles = {
      {"CR LF", {"\r\n"}},
      {"LF", {"\n"}},
      {"CR", {"\r"}},
      {"mixed, CR LF first", {"\r\n", "\n", "\r"}},
      {"mixed, LF first", {"\n", "\r", "\r\n"}},
      {"mixed, CR first", {"\r", "\r\n", "\n"}},
  };
  return styles;
}

// The text, written with CR LF line ends, with its line ends in the style.
inline std::string WithLineEnds(std::string_view crLfText, const SLineEndStyle& style)
{
  std::string out;
  std::size_t line = 0;
  std::size_t start = 0;
  for (std::size_t end = crLfText.find("\r\n"); end != std::string_view::npos; end = crLfText.find("\r\n", start)) {
    out.append(crLfText.substr(start, end - start));
    out += style.cycle[line++ % style.cycle.size()];
    start = end + 2;
  }
  out.append(crLfText.substr(start));
  return out;
}
